// Test-only native methods of com.quillfen.lumafield.test.JniBridgeTest: they make the game
// call its host the way the scenes do, and hand the trace and log back to the Java driver.
// The game lives in liblumafield_jni.so; this library only reaches into it.
#include <string>

#include <jni.h>
#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "game/core/GameData.h"
#include "game/core/Host.h"
#include "game/core/SoundManager.h"
#include "host/jni/JniStrings.h"

namespace {

// The sinks set up in JNI_OnLoad append to these two buffers, one entry per line, and take empties
// them, so each read returns only what came since the last one.
std::string events;
std::string logs;

// Copies the characters before releasing them, because the pointer is not valid afterwards. If the
// VM gives no characters, the result is empty.
std::string text(JNIEnv* env, jstring s) {
    const char* chars = env->GetStringUTFChars(s, nullptr);
    std::string out = chars ? chars : "";
    if (chars) env->ReleaseStringUTFChars(s, chars);
    return out;
}

// GetStringUTFChars gives modified UTF-8; characters outside the basic plane need the
// UTF-16 form to reach the game as real UTF-8.
std::string utf8(JNIEnv* env, jstring s) {
    const jchar* chars = env->GetStringChars(s, nullptr);
    // The characters from GetStringChars need not end in a zero, so the length comes from the
    // string itself.
    std::u16string u16(reinterpret_cast<const char16_t*>(chars), env->GetStringLength(s));
    env->ReleaseStringChars(s, chars);
    std::string out;
    for (size_t i = 0; i < u16.size(); ++i) {
        char32_t cp = u16[i];
        // The increment inside the expression takes the second unit of the pair, so the loop moves
        // past both. D83D DE00 gives 0x10000 + 0xF400 + 0x200, which is U+1F600.
        if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < u16.size())
            cp = 0x10000 + ((cp - 0xD800) << 10) + (u16[++i] - 0xDC00);
        // The ranges choose the shortest form, which the decoder in JniStrings insists on. U+6B64
        // falls in the three-byte range and becomes E6 AD A4.
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

jstring take(JNIEnv* env, std::string& buffer) {
    // The string is made before the buffer is cleared, since clearing first would lose the text.
    jstring out = JniStrings::newString(env, buffer);
    buffer.clear();
    return out;
}

}  // namespace

// Pastes the method name onto the prefix by which the VM finds native methods, so each name below
// must match its Java declaration exactly. C linkage keeps the symbol unmangled.
#define ENTRY(ret, name) \
    extern "C" JNIEXPORT ret JNICALL Java_com_quillfen_lumafield_test_JniBridgeTest_##name

// Its own load hook, so the VM does not run the bridge's a second time through this library.
extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM*, void*) {
    // Only host and audio events are kept; an event without an "ev" field reads as empty and is
    // dropped. Anything traced before this library loads is not in the buffer.
    engine::addTraceSink([](const nlohmann::json& e) {
        std::string ev = e.value("ev", "");
        if (ev == "host" || ev == "audio") events += e.dump() + "\n";
    });
    // Unlike the events, log lines are kept unfiltered, so the driver also sees the bridge's own
    // messages about failed lookups.
    engine::addLogSink([](const std::string& line) { logs += line + "\n"; });
    return JNI_VERSION_1_6;
}

ENTRY(void, useDataDir)(JNIEnv* env, jclass, jstring dir) {
    engine::FileUtils::instance().setWritablePath(text(env, dir));
}

// Goes through GameData, while showOrHideAd below calls Host directly.
ENTRY(void, showAd)(JNIEnv*, jclass, jint code) { GameData::showAd(code); }

// The answer is read right after the request, so the driver can tell whether the director is
// already ending or the game goes on.
ENTRY(jboolean, exitGame)(JNIEnv*, jclass) {
    GameData::sharedGameData()->ExitGame();
    return engine::Director::getInstance()->isEnding();
}

ENTRY(void, unZip)(JNIEnv* env, jclass, jstring path) {
    // The path goes through utf8 rather than text, so characters outside the basic plane reach the
    // game as four-byte UTF-8.
    GameData::sharedGameData()->unZipFileAndroid(utf8(env, path));
}

ENTRY(jboolean, showOrHideAd)(JNIEnv*, jclass, jint code) { return Host::showOrHideAd(code); }
ENTRY(jboolean, showApp)(JNIEnv* env, jclass, jstring id) { return Host::showApp(utf8(env, id)); }
ENTRY(jboolean, disableExitDialog)(JNIEnv*, jclass, jint v) { return Host::disableExitDialog(v); }
ENTRY(jboolean, showCommAgent)(JNIEnv*, jclass, jint v) { return Host::showCommAgent(v); }
ENTRY(jboolean, showPrivcyDlg)(JNIEnv*, jclass, jint v) { return Host::showPrivcyDlg(v); }
ENTRY(jint, getOpenday)(JNIEnv*, jclass) { return Host::getOpenday(); }
ENTRY(jint, getPkgType)(JNIEnv*, jclass) { return Host::getPkgType(); }
ENTRY(jint, isShowCommAgent)(JNIEnv*, jclass) { return Host::IsShowCommAgent(); }

ENTRY(jboolean, callAbsentClass)(JNIEnv*, jclass) {
    // Calls the backend directly with a class that is meant not to exist. With the JNI backend the
    // class lookup fails, its exception is cleared and logged, and the result is false. The single
    // int fits the signature, so the arguments are not what makes the call miss.
    return Host::backend().callVoid("com/quillfen/absent/Nothing", "info", "(I)V", {1});
}

ENTRY(void, setMusic)(JNIEnv*, jclass, jboolean on) {
    GameData::sharedGameData()->setBackGroundMusic(on);
}

ENTRY(void, playBackground)(JNIEnv* env, jclass, jstring file) {
    SoundManager::sharedSoundManager()->playBackgroundMusic(utf8(env, file));
}

// Reading also empties the buffer: a second call with no new events in between returns an empty
// string. The same holds for takeLogs.
ENTRY(jstring, takeEvents)(JNIEnv* env, jclass) { return take(env, events); }
ENTRY(jstring, takeLogs)(JNIEnv* env, jclass) { return take(env, logs); }
