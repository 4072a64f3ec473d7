#pragma once

#include <jni.h>

#include "game/core/HostBackend.h"

// The Android activity over JNI. Class and method are looked up at every call, on the calling
// thread (attached to the VM if it is not yet); a class or method the host lacks is a miss,
// never an exception left pending for the Java side.
class JniHostBackend : public HostBackend {
public:
    explicit JniHostBackend(JavaVM* vm) : vm_(vm) {}

    bool callVoid(const std::string& cls, const std::string& method, const std::string& sig,
                  const std::vector<HostArg>& args) override;
    std::optional<int> callInt(const std::string& cls, const std::string& method,
                               const std::string& sig) override;

private:
    JNIEnv* env() const;

    JavaVM* vm_;
};
