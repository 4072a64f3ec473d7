#include "tools/assetc/sound/SoundBuilder.h"

#include "tools/assetc/ParallelFor.h"
#include "tools/assetc/Report.h"
#include "tools/assetc/sound/Recipe.h"
#include "tools/assetc/sound/RecipeRenderer.h"
#include "tools/assetc/sound/SoundCache.h"
#include "tools/assetc/sound/SoundEncoder.h"
#include "tools/assetc/sound/SoundLevels.h"
#include "tools/assetc/sound/SoundReport.h"
#include "tools/assetc/sound/SoundTools.h"
#include "tools/assetc/sound/SpeechRenderer.h"
#include "tools/assetc/sound/SpeechScript.h"
#include "tools/assetc/sound/VoiceTable.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace assetc {

namespace {

using namespace sound;

// Bumped whenever the builder's own processing changes what a sound sounds like, so every
// cached sound is made again.
constexpr const char* kBuilderVersion = "sound-builder 9";

// How far the encoded level may drift from the levelled one before it is made again.
constexpr double kEncoderSlackLu = 0.2;

// The script's first language: its lines are the tree's own; every other language's line
// goes beside them under lang/<code>/, and the game plays the English one where it has none.
constexpr const char* kBaseLanguage = "en";

// A translation fits its scene by its words: sped up any further it hurries a small listener.
constexpr double kTranslationMaxSpeedUp = 1.15;

struct SoundUnit {
    std::string name;
    std::string hash;
    SoundKind kind = SoundKind::Effect;
    const SpokenLine* line = nullptr;  // a spoken line, or
    Recipe recipe;                     // a tune or effect
};

// A speaker whose voice the builder changes, and the line its change is measured on.
struct BareVoiceUnit {
    std::string speaker;
    std::string hash;
    const SpokenLine* line = nullptr;
    Voice bare;  // the synthesiser's own voice at the speaker's tempo
};

struct Sources {
    std::map<std::string, VoiceSet> voices;  // by language
    std::vector<SpokenLine> lines;
    std::vector<std::pair<std::string, Recipe>> recipes;
    std::map<std::string, std::string> recipeTexts;
};

bool readText(const std::filesystem::path& file, std::string& text) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

// Carries on after a bad recipe, so one run reports the broken ones together.
bool loadRecipes(const std::filesystem::path& folder, Sources& sources) {
    bool ok = true;
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec))
        return true;  // a build without tunes or effects
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, ec)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            files.push_back(entry.path());
    }
    // Directory order depends on the file system; sorting gives the same order of units and
    // reports everywhere.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        // Only the last extension goes, and folders stay: music/theme.mp3.json becomes
        // music/theme.mp3, the path of the output under outRoot.
        std::string name =
            std::filesystem::relative(file, folder).replace_extension().generic_string();
        std::string text;
        std::string error;
        if (!isSoundName(name)) {
            error = "is not named <runtime sound name>.json (.mp3 or .wav)";
        } else if (!readText(file, text)) {
            error = "cannot be read";
        } else {
            // With exceptions turned off, bad syntax yields a discarded value. The catch below is
            // for reading fields of an unexpected type.
            nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
            Recipe recipe;
            try {
                if (doc.is_discarded()) {
                    error = "is not valid JSON";
                } else if (parseRecipe(doc, recipe, error)) {
                    // Both containers are filled together and only on success; planUnits relies on
                    // finding a text for each recipe.
                    sources.recipes.emplace_back(name, std::move(recipe));
                    sources.recipeTexts[name] = text;
                }
            } catch (const nlohmann::json::exception& e) {
                error = std::string("has a field of the wrong kind (") + e.what() + ")";
            }
        }
        if (!error.empty()) {
            report("recipe %s %s", file.string().c_str(), error.c_str());
            ok = false;
        }
    }
    return ok;
}

const Voice& voiceOf(const Sources& sources, const SpokenLine& line) {
    return sources.voices.at(line.language).at(line.speaker);
}

// The speaker as the reports and the timbre rule know it: each language's synthesiser is a
// voice of its own ("de/hero").
std::string voiceKey(const SpokenLine& line) {
    return line.language == kBaseLanguage ? line.speaker : line.language + "/" + line.speaker;
}

// One language's lines with their scenes' times, named where the tree keeps them.
bool loadLanguage(const std::filesystem::path& folder, const std::string& language,
                  Sources& sources, bool& ok) {
    std::string error;
    std::vector<SpokenLine> lines;
    bool base = language == kBaseLanguage;
    if (!loadScript(folder / "script.tsv", language, lines, error, !base)) {
        report("%s", error.c_str());
        return false;
    }
    std::filesystem::path timing = folder / "timing.tsv";
    // A timing row naming a line a translation leaves out is no fault of the timing.
    if (std::filesystem::exists(timing) && !loadTiming(timing, lines, error, !base)) {
        report("%s", error.c_str());
        ok = false;
    }
    if (!base && sources.voices.count(language) == 0) {
        report("script.tsv: the column '%s' has no voice (voices.json \"languages\")",
               language.c_str());
        return false;
    }
    for (SpokenLine& line : lines) {
        if (!base) {
            line.file = "lang/" + language + "/" + line.file;
            line.maxSpeedUp = kTranslationMaxSpeedUp;
        }
        sources.lines.push_back(std::move(line));
    }
    return true;
}

bool loadSources(const std::filesystem::path& folder, Sources& sources) {
    std::string error;
    bool ok = true;
    std::vector<std::string> languages;
    if (!loadVoices(folder / "voices.json", sources.voices, error) ||
        !scriptLanguages(folder / "script.tsv", languages, error)) {
        report("%s", error.c_str());
        return false;
    }
    for (const std::string& language : languages) {
        if (!loadLanguage(folder, language, sources, ok)) return false;
    }
    for (const SpokenLine& line : sources.lines) {
        if (sources.voices.at(line.language).count(line.speaker) == 0) {
            report(
                "script.tsv line %d: %s has the unknown speaker '%s' (voices.json has no such "
                "voice)",
                line.row, line.file.c_str(), line.speaker.c_str());
            ok = false;
        }
    }
    if (!ok) return false;
    if (!loadRecipes(folder / "recipes", sources)) ok = false;
    for (const auto& [name, recipe] : sources.recipes) {
        for (const SpokenLine& line : sources.lines) {
            if (line.file == name) {
                report("%s is both a spoken line and a recipe", name.c_str());
                ok = false;
            }
        }
    }
    return ok;
}

std::vector<SoundUnit> planUnits(const Sources& sources) {
    std::vector<SoundUnit> units;
    for (const SpokenLine& line : sources.lines) {
        std::ostringstream inputs;
        inputs << kBuilderVersion << "\nspeech\n"
               << line.file << '\n'
               << line.speaker << '\n'
               << line.text << '\n'
               << voiceOf(sources, line).fingerprint() << '\n'
               << line.maxSeconds << '\n'
               << line.maxSpeedUp;
        units.push_back({line.file, hashText(inputs.str()), SoundKind::Speech, &line, {}});
    }
    for (const auto& [name, recipe] : sources.recipes) {
        std::string inputs = std::string(kBuilderVersion) + "\nrecipe\n" + name + "\n" +
                             sources.recipeTexts.at(name);
        // A looping recipe is a tune under the scene; anything else is a one-off effect.
        SoundKind kind = recipe.loop ? SoundKind::Music : SoundKind::Effect;
        units.push_back({name, hashText(inputs), kind, nullptr, recipe});
    }
    return units;
}

// Each changed speaker's longest line: the more speech, the steadier its centroid.
std::vector<BareVoiceUnit> planBareVoices(const Sources& sources) {
    std::map<std::string, const SpokenLine*> longest;
    for (const SpokenLine& line : sources.lines) {
        const SpokenLine*& kept = longest[voiceKey(line)];
        if (kept == nullptr || line.text.size() > kept->text.size()) kept = &line;
    }
    std::vector<BareVoiceUnit> units;
    for (const auto& [speaker, line] : longest) {
        const Voice& voice = voiceOf(sources, *line);
        if (voice.change().isNone()) continue;
        Voice bare = voice;
        bare.pitchCents = 0;
        bare.formantRatio = 1.0;
        bare.rangeRatio = 1.0;
        std::ostringstream inputs;
        inputs << kBuilderVersion << "\nbare voice\n"
               << line->file << '\n'
               << line->text << '\n'
               << bare.fingerprint() << '\n'
               << line->maxSeconds << '\n'
               << line->maxSpeedUp;
        units.push_back({speaker, hashText(inputs.str()), line, bare});
    }
    return units;
}

// Made, brought to its kind's level, checked, measured and written into the tree.
bool makeSound(const SoundUnit& unit, const Sources& sources, const std::filesystem::path& scratch,
               const std::filesystem::path& outRoot, SoundFacts& facts, std::string& error) {
    std::filesystem::path made = scratch / "made.wav";
    std::filesystem::path level = scratch / "level.wav";
    double seconds = 0;
    int rate = 22050;
    facts.kind = unit.kind;
    if (unit.line != nullptr) {
        facts.speaker = voiceKey(*unit.line);
        if (!renderSpeech(*unit.line, voiceOf(sources, *unit.line), scratch, made, seconds, error))
            return false;
    } else {
        rate = unit.recipe.rate;
        if (!renderRecipe(unit.recipe, unit.name, scratch, made, seconds, error)) return false;
    }
    // The encoder takes a little of the level (most from short lines): once encoded, a sound off
    // its level by more than kEncoderSlackLu is levelled again by what the encoder took.
    double offset = 0;
    for (int pass = 0; pass < 2; ++pass) {
        // A silent sound has no loudness and fails here; the level keeps peaks under the
        // ceiling.
        if (!normaliseLoudness(made, level, unit.kind, offset, unit.name, facts.loudness, error))
            return false;
        if (pass == 0 && unit.line != nullptr &&
            !measureVoice(level, scratch, unit.name, facts.voice, error))
            return false;
        double levelled = facts.loudness.lufs;
        if (!encodeSound(level, rate, unit.kind, unit.name, outRoot, error) ||
            !measureFileLoudness(outRoot / unit.name, unit.name, facts.loudness, error))
            return false;
        double lost = levelled - facts.loudness.lufs;
        if (std::fabs(lost) <= kEncoderSlackLu) break;
        offset += lost;
    }
    return true;
}

bool buildUnit(const SoundUnit& unit, const Sources& sources, const std::filesystem::path& outRoot,
               SoundFacts& facts) {
    ScratchDir scratch;
    std::string error;
    if (!scratch.ok()) {
        report("%s: cannot create a scratch folder", unit.name.c_str());
        return false;
    }
    if (!makeSound(unit, sources, scratch.path(), outRoot, facts, error)) {
        report("sound %s", error.c_str());
        return false;
    }
    report("sound %s (%s, %.1f LUFS)", unit.name.c_str(),
           formatSeconds(facts.loudness.seconds).c_str(), facts.loudness.lufs);
    return true;
}

bool measureBareVoice(const BareVoiceUnit& unit, VoiceTraits& traits) {
    ScratchDir scratch;
    std::string error;
    std::filesystem::path wav = scratch.path() / "bare.wav";
    double seconds = 0;
    if (!scratch.ok() ||
        !renderSpeech(*unit.line, unit.bare, scratch.path(), wav, seconds, error) ||
        !measureVoice(wav, scratch.path(), unit.line->file, traits, error)) {
        report("voice of %s unchanged: %s", unit.speaker.c_str(),
               error.empty() ? "cannot create a scratch folder" : error.c_str());
        return false;
    }
    return true;
}

// The report from the cache, so it covers every sound, and the timbre rule over the speakers.
bool reportSounds(const std::vector<SoundUnit>& units, const std::vector<BareVoiceUnit>& bare,
                  const SoundCache& cache, const std::filesystem::path& outRoot) {
    std::map<std::string, SoundFacts> sounds;
    for (const SoundUnit& unit : units) {
        if (const SoundFacts* facts = cache.facts(unit.name)) sounds[unit.name] = *facts;
    }
    bool ok = true;
    std::map<std::string, VoiceComparison> comparisons;
    for (const BareVoiceUnit& unit : bare) {
        const VoiceTraits* own = cache.bareVoice(unit.speaker, unit.hash);
        auto line = sounds.find(unit.line->file);
        if (own == nullptr || line == sounds.end()) continue;
        VoiceComparison c{unit.line->file, *own, line->second.voice};
        comparisons[unit.speaker] = c;
        if (!c.keepsTimbre()) {
            report(
                "voice of %s: pitch x%.3f but centroid x%.3f on %s; the brightness must rise "
                "less than half as much as the pitch (raise \"formant\" less in voices.json)",
                unit.speaker.c_str(), c.pitchRatio(), c.centroidRatio(), c.line.c_str());
            ok = false;
        }
    }
    if (!writeSoundReport(outRoot, sounds, comparisons)) {
        report("cannot write %s", (outRoot / kSoundReport).string().c_str());
        ok = false;
    }
    return ok;
}

// A sound this builder made earlier whose line or recipe is gone would linger in the tree.
void removeStale(const std::vector<SoundUnit>& units, SoundCache& cache,
                 const std::filesystem::path& outRoot) {
    std::set<std::string> current;
    for (const SoundUnit& unit : units) current.insert(unit.name);
    // sounds() returns a copy, which allows erasing from the cache inside the loop. Names come
    // from the cache alone, so files it does not list are left in place.
    for (const std::string& name : cache.sounds()) {
        if (current.count(name) != 0) continue;
        std::error_code ec;
        std::filesystem::remove(outRoot / name, ec);
        cache.erase(name);
        report("sound %s removed: it has no source any more", name.c_str());
    }
}

}  // namespace

// Appends to names without clearing it: spoken lines first, then recipes.
bool listSounds(const std::filesystem::path& soundSources, std::vector<std::string>& names) {
    Sources sources;
    if (!loadSources(soundSources, sources)) return false;
    for (const SpokenLine& line : sources.lines) names.push_back(line.file);
    for (const auto& [name, recipe] : sources.recipes) names.push_back(name);
    return true;
}

bool buildSounds(const std::filesystem::path& soundSources, const std::filesystem::path& outRoot,
                 int jobs) {
    Sources sources;
    if (!loadSources(soundSources, sources)) return false;
    std::vector<SoundUnit> units = planUnits(sources);

    std::error_code ec;
    std::filesystem::create_directories(outRoot, ec);
    SoundCache cache(outRoot);
    cache.load();
    std::vector<size_t> todo;
    for (size_t i = 0; i < units.size(); ++i) {
        if (!cache.isCurrent(units[i].name, units[i].hash)) todo.push_back(i);
    }

    removeStale(units, cache, outRoot);

    std::vector<BareVoiceUnit> bare = planBareVoices(sources);
    std::vector<size_t> bareTodo;
    for (size_t i = 0; i < bare.size(); ++i) {
        if (cache.bareVoice(bare[i].speaker, bare[i].hash) == nullptr) bareTodo.push_back(i);
    }

    // One pool for both, the speakers' own voices first: they are few and as long as a line.
    std::vector<char> built(units.size(), 0);
    std::vector<SoundFacts> facts(units.size());
    std::vector<char> bareDone(bare.size(), 0);
    std::vector<VoiceTraits> bareTraits(bare.size());
    bool ok = parallelFor(bareTodo.size() + todo.size(), jobs, [&](size_t k) {
        if (k < bareTodo.size()) {
            size_t i = bareTodo[k];
            bareDone[i] = measureBareVoice(bare[i], bareTraits[i]) ? 1 : 0;
            return bareDone[i] != 0;
        }
        size_t i = todo[k - bareTodo.size()];
        built[i] = buildUnit(units[i], sources, outRoot, facts[i]) ? 1 : 0;
        return built[i] != 0;
    });
    for (size_t i : todo) {
        if (built[i]) {
            cache.set(units[i].name, units[i].hash, facts[i]);
        } else {
            cache.erase(units[i].name);
        }
    }
    for (size_t i : bareTodo) {
        if (bareDone[i]) cache.setBareVoice(bare[i].speaker, bare[i].hash, bareTraits[i]);
    }
    ok = reportSounds(units, bare, cache, outRoot) && ok;
    if (!cache.save()) {
        report("cannot write %s", (outRoot / ".soundcache.json").string().c_str());
        ok = false;
    }
    report("sounds: %zu made, %zu unchanged%s", todo.size(), units.size() - todo.size(),
           ok ? "" : ", FAILED");
    return ok;
}

}  // namespace assetc
