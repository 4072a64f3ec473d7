// What the Java activity calls: the library's load hook and the activity's sound entry.
#include <memory>

#include <jni.h>

#include "engine/base/Log.h"
#include "game/core/Host.h"
#include "game/core/SoundManager.h"
#include "host/jni/JniHostBackend.h"

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
    Host::setBackend(std::make_unique<JniHostBackend>(vm));
    return JNI_VERSION_1_6;
}

// The activity pauses and resumes the background sound with its own life cycle.
extern "C" JNIEXPORT void JNICALL Java_com_quillfen_lumafield_GZActivity_ControlSound(JNIEnv*,
                                                                                      jobject,
                                                                                      jint on) {
    engine::log("GameData::ControlSound  %i", static_cast<int>(on));
    if (on)
        SoundManager::sharedSoundManager()->resumeBackgroundMusic();
    else
        SoundManager::sharedSoundManager()->pauseBackgroundMusic();
}
