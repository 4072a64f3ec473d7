#pragma once

#include <string>
#include <vector>

#include <jni.h>

#include "game/core/HostBackend.h"

// One static method of a host class, found by class, name and signature, with the local
// references it holds released when it goes. Lookup failures are cleared and logged.
class JniStaticMethod {
public:
    JniStaticMethod(JNIEnv* env, const std::string& cls, const std::string& method,
                    const std::string& sig);
    ~JniStaticMethod();
    JniStaticMethod(const JniStaticMethod&) = delete;
    JniStaticMethod& operator=(const JniStaticMethod&) = delete;

    bool found() const { return id_ != nullptr; }
    jclass cls() const { return class_; }
    jmethodID id() const { return id_; }

    // The arguments as JNI values, when they match the signature's parameters (only int and
    // String occur); strings become local references released with this object.
    bool convert(const std::vector<HostArg>& args, std::vector<jvalue>& out);
    // Clears and logs an exception the host method threw; true if there was one.
    bool clearThrown();

private:
    JNIEnv* env_;
    std::string name_;
    std::string sig_;
    jclass class_ = nullptr;
    jmethodID id_ = nullptr;
    std::vector<jobject> locals_;
};
