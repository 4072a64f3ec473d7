#include "tools/assetc/AssetBuilder.h"

#include "tools/assetc/ArmatureBuilder.h"
#include "tools/assetc/BuildCache.h"
#include "tools/assetc/CaptionScript.h"
#include "tools/assetc/FileIo.h"
#include "tools/assetc/FontBuilder.h"
#include "tools/assetc/LayoutBuilder.h"
#include "tools/assetc/ParallelFor.h"
#include "tools/assetc/PictureBuilder.h"
#include "tools/assetc/Report.h"
#include "tools/assetc/SheetBuilder.h"
#include "tools/assetc/SvgRenderer.h"
#include "tools/assetc/sound/SoundBuilder.h"

#include <map>
#include <set>

namespace assetc {

namespace {

// Bumped when assetc changes what it writes, so old trees are rebuilt.
constexpr const char* kOutputRevision = "assetc-2";

std::string unitHash(const BuildContext& ctx, const BuildUnit& unit) {
    Hasher h;
    h.add(kOutputRevision);
    if (unit.usesShift) h.add("shift " + std::to_string(ctx.shift));
    for (const auto& o : unit.outputs) h.add(o);
    for (const auto& in : unit.inputs) {
        h.add(in.lexically_relative(ctx.src).generic_string());
        h.addFile(in);
    }
    return h.hex();
}

bool outputsExist(const BuildContext& ctx, const BuildUnit& unit) {
    std::error_code ec;
    for (const auto& o : unit.outputs) {
        if (!fs::is_regular_file(ctx.out / o, ec)) return false;
    }
    return true;
}

// Two sources must never write the same runtime file: which one wins would be luck.
bool checkUniqueOutputs(const std::vector<BuildUnit>& units) {
    std::map<std::string, std::string> owner;
    bool ok = true;
    for (const auto& u : units) {
        for (const auto& o : u.outputs) {
            auto [it, fresh] = owner.emplace(o, u.inputs.front().string());
            if (!fresh) {
                report("%s is made by both %s and %s", o.c_str(), it->second.c_str(),
                       u.inputs.front().string().c_str());
                ok = false;
            }
        }
    }
    return ok;
}

// Deletes what earlier builds made from sources that are gone, so the tree holds only what
// the sources say (and the validator cannot be fooled by a stale file).
int removeStale(const BuildContext& ctx, const std::vector<BuildUnit>& units, BuildCache& cache) {
    std::set<std::string> ids, current;
    for (const auto& u : units) {
        ids.insert(u.id);
        current.insert(u.outputs.begin(), u.outputs.end());
    }
    std::vector<std::string> gone;
    int removed = 0;
    for (const auto& [id, entry] : cache.entries()) {
        if (ids.count(id)) continue;
        gone.push_back(id);
        for (const auto& o : entry.outputs) {
            std::error_code ec;
            if (!current.count(o) && fs::remove(ctx.out / o, ec)) ++removed;
        }
    }
    for (const auto& id : gone) cache.erase(id);
    return removed;
}

bool buildSoundTree(const BuildContext& ctx) {
    const fs::path sounds = ctx.src / "sounds";
    std::error_code ec;
    if (!fs::is_directory(sounds, ec)) return true;
    return buildSounds(sounds, ctx.out, ctx.jobs);
}

// VERSION at the tree's root names the tree: a digest of every unit's inputs (the assetc
// revision and shift included) and of the sound cache, so trees built from the same sources
// carry the same version and any changed source gives a new one.
bool writeTreeVersion(const BuildContext& ctx, const std::vector<std::string>& unitHashes) {
    Hasher h;
    for (const auto& unit : unitHashes) h.add(unit);
    std::error_code ec;
    if (fs::is_regular_file(ctx.out / ".soundcache.json", ec))
        h.addFile(ctx.out / ".soundcache.json");
    return writeFileAtomic(ctx.out / "VERSION", h.hex() + " (" + kOutputRevision + ")\n");
}

}  // namespace

bool buildAssets(const BuildContext& ctx, BuildStats* stats) {
    BuildStats local;
    BuildStats& s = stats ? *stats : local;
    setRenderJobs(ctx.jobs);

    std::vector<BuildUnit> units;
    bool ok = true;
    for (UnitCollector collect : {collectPictures, collectSheets, collectArmatures, collectLayouts,
                                  collectFonts, collectCaptionScript}) {
        ok = collect(ctx, units) && ok;
    }
    ok = checkUniqueOutputs(units) && ok;

    BuildCache cache(ctx.out);
    cache.load();
    s.removed = removeStale(ctx, units, cache);

    std::vector<std::string> hashes(units.size());
    std::vector<size_t> dirty;
    parallelFor(units.size(), ctx.jobs, [&](size_t i) {
        hashes[i] = unitHash(ctx, units[i]);
        return true;
    });
    for (size_t i = 0; i < units.size(); ++i) {
        const BuildCache::Entry* e = cache.find(units[i].id);
        if (e && e->hash == hashes[i] && outputsExist(ctx, units[i])) {
            ++s.upToDate;
        } else {
            dirty.push_back(i);
        }
    }
    std::vector<char> succeeded(dirty.size(), 0);
    parallelFor(dirty.size(), ctx.jobs, [&](size_t k) {
        succeeded[k] = units[dirty[k]].run(ctx);
        return succeeded[k] != 0;
    });
    for (size_t k = 0; k < dirty.size(); ++k) {
        const BuildUnit& u = units[dirty[k]];
        if (succeeded[k]) {
            cache.set(u.id, {hashes[dirty[k]], u.outputs});
            ++s.built;
        } else {
            // Forgotten, so the next build tries it again.
            cache.erase(u.id);
            ++s.failed;
            ok = false;
        }
    }
    if (!cache.save()) {
        report("%s: cannot write the build cache", ctx.out.string().c_str());
        ok = false;
    }
    ok = buildSoundTree(ctx) && ok;
    if (ok && !writeTreeVersion(ctx, hashes)) {
        report("%s: cannot write VERSION", ctx.out.string().c_str());
        ok = false;
    }
    report("%d built, %d up to date, %d failed, %d stale files removed", s.built, s.upToDate,
           s.failed, s.removed);
    return ok;
}

}  // namespace assetc
