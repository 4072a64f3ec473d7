#pragma once

#include "tools/assetc/sound/Loudness.h"

#include <filesystem>
#include <string>

namespace assetc::sound {

// What a sound is to the listener, which sets how loud it sits.
enum class SoundKind { Speech, Effect, Music };

const char* kindName(SoundKind kind);
bool parseKind(const std::string& name, SoundKind& kind);

// Every spoken line at one level, so a child sets the volume once. Effects sit well under the
// speech (a buzzer must not startle), and the tunes under it too: the menus play them at 0.22
// of the speech's volume on top of this.
constexpr double kSpeechLufs = -18.0;
constexpr double kEffectLufs = -22.0;
constexpr double kMusicLufs = -19.0;

// What the validator holds a tree to: each line within this of the speech median, effects
// this far under it, tunes not over it, and no true peak over the ceiling.
constexpr double kSpeechToleranceLu = 1.0;
constexpr double kEffectHeadroomLu = 3.0;
constexpr double kPeakCeilingDbtp = -1.0;

// The builder aims lower than the ceiling: the encoder moves peaks a little.
constexpr double kBuildPeakDbtp = -2.0;

double targetLufs(SoundKind kind);

// Brings `in` to its kind's level plus `offsetDb` (what the encoder will take away) into
// `out` (16-bit WAV) and measures the result. A line whose peaks a limiter cannot hold under
// kBuildPeakDbtp at its level fails; an effect or a tune is left as much quieter as its peaks
// need.
bool normaliseLoudness(const std::filesystem::path& in, const std::filesystem::path& out,
                       SoundKind kind, double offsetDb, const std::string& soundName,
                       Loudness& result, std::string& error);

}  // namespace assetc::sound
