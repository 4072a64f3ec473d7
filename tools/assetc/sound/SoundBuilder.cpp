/*
 * Drives the sound build from the sources to the output tree. The sources are loaded and checked
 * in full before any sound is made, then each spoken line or recipe becomes a unit with a hash of
 * its inputs. Units that the cache does not hold as current are built in parallel, each in a
 * scratch folder of its own. The cache is touched only outside the parallel part, so it needs no
 * lock. Units point into the loaded sources, which must outlive them unchanged.
 */
#include "tools/assetc/sound/SoundBuilder.h"

#include "tools/assetc/ParallelFor.h"
#include "tools/assetc/Report.h"
#include "tools/assetc/sound/Recipe.h"
#include "tools/assetc/sound/RecipeRenderer.h"
#include "tools/assetc/sound/SoundCache.h"
#include "tools/assetc/sound/SoundEncoder.h"
#include "tools/assetc/sound/SoundTools.h"
#include "tools/assetc/sound/SpeechRenderer.h"
#include "tools/assetc/sound/SpeechScript.h"
#include "tools/assetc/sound/VoiceTable.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace assetc {

namespace {

using namespace sound;

// Bumped whenever the builder's own processing changes what a sound sounds like, so every
// cached sound is made again.
constexpr const char* kBuilderVersion = "sound-builder 4";

// The game has one language; the script may carry more columns for later.
constexpr const char* kLanguage = "en";

// A null line marks a recipe. Otherwise line points into Sources::lines and recipe keeps its
// defaults.
struct SoundUnit {
    std::string name;
    std::string hash;
    const SpokenLine* line = nullptr;  // a spoken line, or
    Recipe recipe;                     // a tune or effect
};

// recipeTexts holds the file text of each entry in recipes, under the same name, because the hash
// is taken over the text and not over the parsed recipe.
struct Sources {
    std::map<std::string, Voice> voices;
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

// A failure in the voices or the script ends the load at once, since the later checks need both.
// Problems after that are collected, and the result is false if there was one.
bool loadSources(const std::filesystem::path& folder, Sources& sources) {
    std::string error;
    bool ok = true;
    if (!loadVoices(folder / "voices.json", sources.voices, error) ||
        !loadScript(folder / "script.tsv", kLanguage, sources.lines, error)) {
        report("%s", error.c_str());
        return false;
    }
    std::filesystem::path timing = folder / "timing.tsv";
    // The timing file is optional; one that exists must load.
    if (std::filesystem::exists(timing) && !loadTiming(timing, sources.lines, error)) {
        report("%s", error.c_str());
        ok = false;
    }
    // planUnits and buildUnit fetch voices with at(), which throws on an unknown speaker, so this
    // has to be settled first.
    for (const SpokenLine& line : sources.lines) {
        if (sources.voices.count(line.speaker) == 0) {
            report(
                "script.tsv line %d: %s has the unknown speaker '%s' (voices.json has no such "
                "voice)",
                line.row, line.file.c_str(), line.speaker.c_str());
            ok = false;
        }
    }
    if (!loadRecipes(folder / "recipes", sources)) ok = false;
    // Both would be written to the same output path and share one cache entry.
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

// The hash must cover whatever shapes the sound: an input left out could change without the sound
// being made again. Line breaks part the fields, so that "ab" with "c" does not read the same as
// "a" with "bc".
std::vector<SoundUnit> planUnits(const Sources& sources) {
    std::vector<SoundUnit> units;
    for (const SpokenLine& line : sources.lines) {
        std::ostringstream inputs;
        inputs << kBuilderVersion << "\nspeech\n"
               << line.file << '\n'
               << line.speaker << '\n'
               << line.text << '\n'
               << sources.voices.at(line.speaker).fingerprint() << '\n'
               << line.maxSeconds;
        // Keeps the address of an element of sources.lines, so that vector must not grow or move
        // afterwards.
        units.push_back({line.file, hashText(inputs.str()), &line, {}});
    }
    for (const auto& [name, recipe] : sources.recipes) {
        // Since the text itself is hashed, a change of spacing alone also makes the recipe's sound
        // again.
        std::string inputs = std::string(kBuilderVersion) + "\nrecipe\n" + name + "\n" +
                             sources.recipeTexts.at(name);
        units.push_back({name, hashText(inputs), nullptr, recipe});
    }
    return units;
}

// Runs on several threads at once: it only reads the sources, and its intermediate files lie in
// its own scratch folder, so equal names such as finished.wav do not collide.
bool buildUnit(const SoundUnit& unit, const Sources& sources,
               const std::filesystem::path& outRoot) {
    ScratchDir scratch;
    std::string error;
    if (!scratch.ok()) {
        report("%s: cannot create a scratch folder", unit.name.c_str());
        return false;
    }
    std::filesystem::path wav = scratch.path() / "finished.wav";
    double seconds = 0;
    // The rate renderSpeech writes; a recipe brings its own. encodeSound picks the MP3 bit rate
    // from it.
    int rate = 22050;
    bool made = false;
    if (unit.line != nullptr) {
        made = renderSpeech(*unit.line, sources.voices.at(unit.line->speaker), scratch.path(), wav,
                            seconds, error);
    } else {
        rate = unit.recipe.rate;
        made = renderRecipe(unit.recipe, unit.name, scratch.path(), wav, seconds, error);
    }
    // Encoding is skipped when rendering failed, so error still tells of the first failure.
    if (!made || !encodeSound(wav, rate, unit.name, outRoot, error)) {
        report("sound %s", error.c_str());
        return false;
    }
    report("sound %s (%s)", unit.name.c_str(), formatSeconds(seconds).c_str());
    return true;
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

    // The folder must exist before the cache is saved into it, even when there is nothing to
    // build.
    std::error_code ec;
    std::filesystem::create_directories(outRoot, ec);
    SoundCache cache(outRoot);
    cache.load();
    // Holds indexes into units, so that built and units can be matched up after the parallel part.
    std::vector<size_t> todo;
    for (size_t i = 0; i < units.size(); ++i) {
        if (!cache.isCurrent(units[i].name, units[i].hash)) todo.push_back(i);
    }

    removeStale(units, cache, outRoot);

    // Bytes rather than vector<bool>, whose packed bits would have neighbouring threads writing to
    // the same memory.
    std::vector<char> built(units.size(), 0);
    bool ok = parallelFor(todo.size(), jobs, [&](size_t k) {
        size_t i = todo[k];
        built[i] = buildUnit(units[i], sources, outRoot) ? 1 : 0;
        return built[i] != 0;
    });
    // A failed unit, or one that never ran, still has 0 here. Erasing its entry makes the next
    // build try again, even if an older output file is still there.
    for (size_t i : todo) {
        if (built[i]) {
            cache.set(units[i].name, units[i].hash);
        } else {
            cache.erase(units[i].name);
        }
    }
    // Saved after failures too, so the sounds that did succeed are not made again.
    if (!cache.save()) {
        report("cannot write %s", (outRoot / ".soundcache.json").string().c_str());
        ok = false;
    }
    report("sounds: %zu made, %zu unchanged%s", todo.size(), units.size() - todo.size(),
           ok ? "" : ", FAILED");
    return ok;
}

}  // namespace assetc
