/*
 * Looks up one static Java method by name and signature and prepares the arguments for calling it.
 * The constructor finds the class, then the method; convert checks the game's arguments against
 * the signature, and clearThrown deals with an exception after the call. The object must outlive
 * the call, since it owns the strings convert makes.
 */
#include "host/jni/JniStaticMethod.h"

#include "engine/base/Log.h"
#include "host/jni/JniStrings.h"

namespace {

// The parameter letters of a signature such as "(ILjava/lang/String;)V": 'I' or 'S'
// (String); '?' for anything the game never passes.
std::string parameterKinds(const std::string& sig) {
    std::string kinds;
    size_t i = 1;
    while (i < sig.size() && sig[i] != ')') {
        if (sig[i] == 'I') {
            kinds += 'I';
            ++i;
        } else if (sig.compare(i, 18, "Ljava/lang/String;") == 0) {
            kinds += 'S';
            i += 18;
        } else {
            return "?";
        }
    }
    return kinds;
}

}  // namespace

JniStaticMethod::JniStaticMethod(JNIEnv* env, const std::string& cls, const std::string& method,
                                 const std::string& sig)
    : env_(env), name_(cls + "." + method), sig_(sig) {
    class_ = env_->FindClass(cls.c_str());
    if (!class_) {
        // JNI allows very few calls while an exception is pending, so the failed lookup is cleared
        // before anything else. The id stays null, which found reports.
        env_->ExceptionClear();
        engine::log("JNI: class %s not found", cls.c_str());
        return;
    }
    id_ = env_->GetStaticMethodID(class_, method.c_str(), sig.c_str());
    if (!id_) {
        env_->ExceptionClear();
        engine::log("JNI: %s %s not found", name_.c_str(), sig.c_str());
    }
}

JniStaticMethod::~JniStaticMethod() {
    // A native thread attached to the VM does not return to Java, which would free local
    // references, so without this they would pile up call after call.
    for (jobject local : locals_) env_->DeleteLocalRef(local);
    if (class_) env_->DeleteLocalRef(class_);
}

bool JniStaticMethod::convert(const std::vector<HostArg>& args, std::vector<jvalue>& out) {
    std::string kinds = parameterKinds(sig_);
    bool matches = kinds.size() == args.size();
    // The '?' test matters for a single string argument: it is not an int and '?' is not 'I', so
    // the first comparison alone would accept it.
    for (size_t k = 0; matches && k < args.size(); ++k)
        matches = (kinds[k] == 'I') == std::holds_alternative<int>(args[k]) && kinds[k] != '?';
    if (!matches) {
        engine::log("JNI: arguments do not fit %s %s", name_.c_str(), sig_.c_str());
        return false;
    }
    out.clear();
    for (const HostArg& arg : args) {
        jvalue v{};
        if (const int* i = std::get_if<int>(&arg)) {
            v.i = *i;
        } else {
            jstring s = JniStrings::newString(env_, std::get<std::string>(arg));
            // After a failure here, out may already hold earlier arguments, so the caller must not
            // use it.
            if (!s) {
                env_->ExceptionClear();
                engine::log("JNI: cannot make a Java string for %s", name_.c_str());
                return false;
            }
            locals_.push_back(s);
            v.l = s;
        }
        out.push_back(v);
    }
    return true;
}

bool JniStaticMethod::clearThrown() {
    if (!env_->ExceptionCheck()) return false;
    // Describing needs the exception still pending, so it comes before the clear.
    env_->ExceptionDescribe();
    env_->ExceptionClear();
    engine::log("JNI: %s threw", name_.c_str());
    return true;
}
