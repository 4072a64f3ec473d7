/*
 * Keeps the record of the last build in a JSON file under the output tree. load replaces the
 * entries in memory with those on disk, and save writes the whole map back, so changes made in
 * between are lost unless save is called.
 */
#include "tools/assetc/BuildCache.h"

#include "tools/assetc/FileIo.h"

#include <nlohmann/json.hpp>

namespace assetc {

BuildCache::BuildCache(std::filesystem::path outRoot) : file_(outRoot / ".assetc" / "cache.json") {}

void BuildCache::load() {
    entries_.clear();
    auto text = readFile(file_);
    if (!text) return;
    auto j = nlohmann::json::parse(*text, nullptr, false);
    // j is not const, so a missing units key reads as null and fails the same test as one of the
    // wrong type.
    if (!j.is_object() || j.value("version", 0) != 1 || !j["units"].is_object()) return;
    for (const auto& [id, e] : j["units"].items()) {
        if (!e.is_object() || !e["hash"].is_string() || !e["outputs"].is_array()) continue;
        Entry entry{e["hash"].get<std::string>(), {}};
        for (const auto& o : e["outputs"]) {
            if (o.is_string()) entry.outputs.push_back(o.get<std::string>());
        }
        entries_[id] = std::move(entry);
    }
}

bool BuildCache::save() const {
    nlohmann::json units = nlohmann::json::object();
    for (const auto& [id, e] : entries_) units[id] = {{"hash", e.hash}, {"outputs", e.outputs}};
    nlohmann::json j = {{"version", 1}, {"units", units}};
    return writeFileAtomic(file_, j.dump(1) + "\n");
}

const BuildCache::Entry* BuildCache::find(const std::string& id) const {
    auto it = entries_.find(id);
    return it == entries_.end() ? nullptr : &it->second;
}

}  // namespace assetc
