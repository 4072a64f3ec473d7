#pragma once

#include <functional>
#include <string>

#include "engine/base/Ref.h"

// The game's one way to sound. The background channel carries music, narration and every
// spoken line alike; the music flag of GameData gates only the home-style start and the
// host's resume, the sound flag gates every effect.
//
// Every sound plays at the volume its scene asks for times the grown-up's volume of its
// kind: a spoken line (one the script has) the voice volume, on whichever channel; anything
// else on the background channel the music volume; other effects the effects volume.
class SoundManager : public engine::Ref {
public:
    // A spoken line plays in the played language (SpokenScript::playedLanguage): its file
    // under lang/<code>/ where the tree has it, else the English one.
    //
    // Told when a spoken line starts and when it ends: its sound finished, another stream
    // replaced it, or it was stopped.
    using LineListener = std::function<void(const std::string& file, bool started)>;

    static SoundManager* sharedSoundManager();

    void playBackgroundMusic(const std::string& file);
    void playBackgroundMusic(const std::string& file, bool loop);
    void playBackgroundMusic(const std::string& file, bool loop, float volume);
    void playBackgroundMusic_home(const std::string& file);
    // Keeps the stream loaded.
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackGroundPlaying();
    // The scene's volume for the channel, before the grown-up's.
    void setBackgroundMusicVolume(float volume);

    void playEffectSound(const std::string& file);
    void stopAllEffectSound();

    // The manager's own switches; the gates read GameData's flags instead.
    void setBackGroundMusic(bool on) { music_ = on; }
    void setEffectSound(bool on) { effects_ = on; }

    // Plays the background stream on at the grown-up's volumes as they are now.
    void applyVolumes();

    void setLineListener(LineListener listener) { lineListener_ = std::move(listener); }
    // The spoken line sounding now, or "".
    const std::string& currentLine() const { return line_; }

private:
    enum class Channel { Background, Effects };
    // `file` names the line (its captions, the listener); `played` is the sound heard.
    void startLine(const std::string& file, const std::string& played, Channel channel);
    void endLine();
    void endLineOn(Channel channel);

    bool music_ = true;
    bool effects_ = true;
    float sceneVolume_ = 1.0f;
    float appliedGain_ = 1.0f;
    bool backgroundIsVoice_ = false;
    std::string line_;
    Channel lineChannel_ = Channel::Background;
    LineListener lineListener_;
};
