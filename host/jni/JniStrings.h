#pragma once

#include <string>

#include <jni.h>

// Java strings from the game's UTF-8 text. JNI's own NewStringUTF expects "modified UTF-8",
// which mangles characters outside the basic plane and trusts the input; going through
// UTF-16 keeps every character and turns broken sequences into U+FFFD.
class JniStrings {
public:
    static std::u16string toUtf16(const std::string& utf8);
    static jstring newString(JNIEnv* env, const std::string& utf8);
};
