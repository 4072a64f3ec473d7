/*
 * Turns the facts gathered on the built sounds into two tab-separated tables and reads the kinds
 * back from the first. writeSoundReport builds a table whole in memory and hands the text to
 * writeAtomic, the sounds table before the voices table. readSoundKinds relies on the layout
 * soundTable writes: a header row, then the file and the kind in the first two cells. Rows follow
 * the order of sorted maps, so the same facts give the same text.
 */
#include "tools/assetc/sound/SoundReport.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

namespace assetc::sound {

namespace {

std::string fixed(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// Sorts its own copy, so the caller's order stays. An even count averages the middle two: 110,
// 120, 130, 150 gives 125. The list must not be empty, or the index below zero wraps.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Writes a sibling ".part" file and renames it over the target, so a reader meets the old table or
// the new one. The inner block closes the stream, flushing it before the rename.
bool writeAtomic(const std::filesystem::path& file, const std::string& text) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::filesystem::path part = file;
    part += ".part";
    {
        std::ofstream out(part);
        out << text;
        if (!out) return false;
    }
    std::filesystem::rename(part, file, ec);
    return !ec;
}

std::string soundTable(const std::map<std::string, SoundFacts>& sounds) {
    std::ostringstream text;
    text << "file\tkind\tspeaker\tseconds\tlufs\ttrue_peak_dbtp\tpitch_hz\tcentroid_hz\n";
    for (const auto& [name, f] : sounds) {
        bool speech = f.kind == SoundKind::Speech;
        text << name << '\t' << kindName(f.kind) << '\t' << (speech ? f.speaker : "-") << '\t'
             << fixed(f.loudness.seconds, 2) << '\t' << fixed(f.loudness.lufs, 2) << '\t'
             << fixed(f.loudness.truePeakDb, 2) << '\t'
             << (speech ? fixed(f.voice.pitchHz, 1) : "-") << '\t'
             << (speech ? fixed(f.voice.centroidHz, 1) : "-") << '\n';
    }
    return text.str();
}

struct SpeakerLines {
    std::vector<double> lufs, pitch, centroid;
};

std::string voiceTable(const std::map<std::string, SoundFacts>& sounds,
                       const std::map<std::string, VoiceComparison>& comparisons) {
    // An entry is made just when a speech line is about to be added, so the median and the min and
    // max below have at least one value.
    std::map<std::string, SpeakerLines> speakers;
    for (const auto& [name, f] : sounds) {
        if (f.kind != SoundKind::Speech) continue;
        SpeakerLines& s = speakers[f.speaker];
        s.lufs.push_back(f.loudness.lufs);
        s.pitch.push_back(f.voice.pitchHz);
        s.centroid.push_back(f.voice.centroidHz);
    }
    std::ostringstream text;
    text << "speaker\tlines\tlufs_min\tlufs_max\tpitch_hz\tcentroid_hz\tcompared_line"
            "\tbare_pitch_hz\tbare_centroid_hz\tpitch_x\tcentroid_x\tkeeps_timbre\n";
    for (const auto& [speaker, s] : speakers) {
        text << speaker << '\t' << s.lufs.size() << '\t'
             << fixed(*std::min_element(s.lufs.begin(), s.lufs.end()), 2) << '\t'
             << fixed(*std::max_element(s.lufs.begin(), s.lufs.end()), 2) << '\t'
             << fixed(median(s.pitch), 1) << '\t' << fixed(median(s.centroid), 1);
        auto c = comparisons.find(speaker);
        // Six dashes fill the six comparison columns, keeping the row as wide as the header.
        if (c == comparisons.end()) {
            text << "\t-\t-\t-\t-\t-\t-\n";  // the synthesiser's own voice
            continue;
        }
        const VoiceComparison& v = c->second;
        text << '\t' << v.line << '\t' << fixed(v.bare.pitchHz, 1) << '\t'
             << fixed(v.bare.centroidHz, 1) << '\t' << fixed(v.pitchRatio(), 3) << '\t'
             << fixed(v.centroidRatio(), 3) << '\t' << (v.keepsTimbre() ? "yes" : "no") << '\n';
    }
    return text.str();
}

}  // namespace

bool writeSoundReport(const std::filesystem::path& outRoot,
                      const std::map<std::string, SoundFacts>& sounds,
                      const std::map<std::string, VoiceComparison>& comparisons) {
    return writeAtomic(outRoot / kSoundReport, soundTable(sounds)) &&
           writeAtomic(outRoot / kVoiceReport, voiceTable(sounds, comparisons));
}

// Adds to `kinds` as it goes, so after a false return the map may hold part of the table. A blank
// row counts as damage; a header alone is a valid, empty table.
bool readSoundKinds(const std::filesystem::path& tree, std::map<std::string, SoundKind>& kinds) {
    std::ifstream in(tree / kSoundReport);
    if (!in) return false;
    std::string row;
    std::getline(in, row);  // the header
    while (std::getline(in, row)) {
        std::istringstream cells(row);
        std::string file, kind;
        if (!std::getline(cells, file, '\t') || !std::getline(cells, kind, '\t')) return false;
        if (!parseKind(kind, kinds[file])) return false;
    }
    return true;
}

}  // namespace assetc::sound
