#include "tools/assetc/sound/SoundEncoder.h"

#include "tools/assetc/sound/SoundTools.h"

namespace assetc::sound {

namespace {

// Vorbis quality (sox's -C): 2 is about 30 kbit/s for a 16 kHz line, 1 about 50 kbit/s for a
// 44.1 kHz tune; both sound as clean as the 16-bit source through a tablet's speaker.
constexpr const char* kSpeechQuality = "2";
constexpr const char* kOtherQuality = "1";
constexpr const char* kSpeechRate = "16000";

// sox's -R keeps the stream's serial number the same from build to build, so the same
// sources give the same bytes.
std::vector<std::string> vorbisCommand(const std::filesystem::path& wav, int rate, SoundKind kind,
                                       const std::filesystem::path& part) {
    bool speech = kind == SoundKind::Speech;
    return {"sox",
            "-R",
            wav.string(),
            "-t",
            "ogg",
            "-r",
            speech ? kSpeechRate : std::to_string(rate),
            "-C",
            speech ? kSpeechQuality : kOtherQuality,
            part.string()};
}

}  // namespace

bool encodeSound(const std::filesystem::path& wav, int rate, SoundKind kind,
                 const std::string& soundName, const std::filesystem::path& outRoot,
                 std::string& error) {
    std::filesystem::path target = outRoot / soundName;
    std::filesystem::path part = target;
    part += ".part";
    std::error_code ec;
    std::filesystem::create_directories(target.parent_path(), ec);
    if (ec) {
        error =
            soundName + ": cannot create " + target.parent_path().string() + ": " + ec.message();
        return false;
    }
    if (!runTool(vorbisCommand(wav, rate, kind, part), soundName, error)) {
        std::filesystem::remove(part, ec);
        return false;
    }
    std::filesystem::rename(part, target, ec);
    if (ec) {
        error = soundName + ": cannot move the finished file into place: " + ec.message();
        return false;
    }
    return true;
}

}  // namespace assetc::sound
