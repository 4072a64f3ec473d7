/*
 * Picks a picture file's format from the ending of its path and writes PNG data out in that
 * format. The surface overload encodes to PNG and hands over to the bytes overload, which
 * re-encodes, shifts and writes, in that order. Each failing step is reported and ends the call
 * with false.
 */
#include "tools/assetc/PictureWriter.h"

#include "tools/assetc/FileIo.h"
#include "tools/assetc/Report.h"

namespace assetc {

PictureKind pictureKindOf(const std::filesystem::path& runtimePath) {
    // Only the last ending counts and the comparison is case-sensitive, so "a.PNG" is Unknown.
    std::string ext = runtimePath.extension().string();
    if (ext == ".png") return PictureKind::Png;
    if (ext == ".jpg" || ext == ".jpeg") return PictureKind::Jpeg;
    if (ext == ".ruvex") return PictureKind::ObfuscatedPng;
    if (ext == ".rxjpg") return PictureKind::ObfuscatedJpeg;
    return PictureKind::Unknown;
}

bool isPicturePath(const std::filesystem::path& runtimePath) {
    return pictureKindOf(runtimePath) != PictureKind::Unknown;
}

std::string twicePath(const std::string& runtimePath) { return "2x/" + runtimePath; }

std::string shiftBytes(std::string bytes, int shift) {
    // The unsigned cast and the mask make the sum wrap: 250 with shift 10 gives 260, stored as 4.
    // Shifting 4 by -10 gives -6, which the mask turns back into 250, so the negated shift
    // restores the bytes.
    for (char& c : bytes) c = static_cast<char>((static_cast<unsigned char>(c) + shift) & 0xff);
    return bytes;
}

bool writePicture(const std::string& pngBytes, const std::filesystem::path& out, int shift) {
    PictureKind kind = pictureKindOf(out);
    if (kind == PictureKind::Unknown) {
        report("%s: not a picture ending (.png, .jpg, .ruvex, .rxjpg)", out.string().c_str());
        return false;
    }
    // For a .png these bytes reach the file exactly as given, with no second encoding.
    std::string bytes = pngBytes;
    if (kind == PictureKind::Jpeg || kind == PictureKind::ObfuscatedJpeg) {
        Surface s = decodePicture(pngBytes);
        auto jpeg = s ? encodeJpeg(s.get()) : std::nullopt;
        if (!jpeg) {
            report("%s: cannot encode JPEG", out.string().c_str());
            return false;
        }
        bytes = std::move(*jpeg);
    }
    // Has to follow the JPEG step, because decodePicture needs the plain PNG bytes. The shift
    // covers the whole encoded file, header included.
    if (kind == PictureKind::ObfuscatedPng || kind == PictureKind::ObfuscatedJpeg) {
        bytes = shiftBytes(std::move(bytes), shift);
    }
    if (!writeFileAtomic(out, bytes)) {
        report("%s: cannot write", out.string().c_str());
        return false;
    }
    return true;
}

bool writePicture(SDL_Surface* surface, const std::filesystem::path& out, int shift) {
    auto png = encodePng(surface);
    if (!png) {
        report("%s: cannot encode PNG", out.string().c_str());
        return false;
    }
    return writePicture(*png, out, shift);
}

}  // namespace assetc
