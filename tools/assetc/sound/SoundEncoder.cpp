#include "tools/assetc/sound/SoundEncoder.h"

#include "tools/assetc/sound/SoundTools.h"

namespace assetc::sound {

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
    if (target.extension() == ".mp3") {
        std::string kbps = rate >= 44100 ? "96" : "64";
        if (!runTool(
                {"lame", "--quiet", "-m", "m", "-b", kbps, "-q", "2", wav.string(), part.string()},
                soundName, error)) {
            std::filesystem::remove(part, ec);
            return false;
        }
    } else if (kind == SoundKind::Speech) {
        if (!runTool({"sox", wav.string(), "-t", "wav", "-r", "16000", "-e", "mu-law", "-b", "8",
                      part.string()},
                     soundName, error)) {
            std::filesystem::remove(part, ec);
            return false;
        }
    } else {
        std::filesystem::copy_file(wav, part, std::filesystem::copy_options::overwrite_existing,
                                   ec);
        if (ec) {
            error = soundName + ": cannot write " + part.string() + ": " + ec.message();
            return false;
        }
    }
    std::filesystem::rename(part, target, ec);
    if (ec) {
        error = soundName + ": cannot move the finished file into place: " + ec.message();
        return false;
    }
    return true;
}

}  // namespace assetc::sound
