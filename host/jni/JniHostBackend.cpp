#include "host/jni/JniHostBackend.h"

#include "engine/base/Log.h"
#include "host/jni/JniStaticMethod.h"

JNIEnv* JniHostBackend::env() const {
    JNIEnv* env = nullptr;
    if (vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_OK) return env;
    // The game's thread may not be one the VM made; it stays attached for later calls.
    if (vm_->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) == JNI_OK) return env;
    engine::log("JNI: cannot attach the game thread to the VM");
    return nullptr;
}

bool JniHostBackend::callVoid(const std::string& cls, const std::string& method,
                              const std::string& sig, const std::vector<HostArg>& args) {
    JNIEnv* e = env();
    if (!e) return false;
    JniStaticMethod m(e, cls, method, sig);
    std::vector<jvalue> values;
    if (!m.found() || !m.convert(args, values)) return false;
    e->CallStaticVoidMethodA(m.cls(), m.id(), values.data());
    // The method was there even if it failed inside; the game goes on either way.
    m.clearThrown();
    return true;
}

std::optional<int> JniHostBackend::callInt(const std::string& cls, const std::string& method,
                                           const std::string& sig) {
    JNIEnv* e = env();
    if (!e) return std::nullopt;
    JniStaticMethod m(e, cls, method, sig);
    if (!m.found()) return std::nullopt;
    jint answer = e->CallStaticIntMethod(m.cls(), m.id());
    if (m.clearThrown()) return std::nullopt;
    return answer;
}
