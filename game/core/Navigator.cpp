#include "game/core/Navigator.h"

#include <algorithm>
#include <cstring>

#include "engine/base/Log.h"

namespace {

Navigator::Flow installed{};

bool same(const char* a, const char* b) { return a && b && std::strcmp(a, b) == 0; }

const char* orNone(const char* text) { return text ? text : "(none)"; }

}  // namespace

void Navigator::install(const Flow& flow) { installed = flow; }

const Navigator::Flow& Navigator::flow() { return installed; }

Navigator::Factory Navigator::factory(const char* name) {
    for (const SceneRow& row : installed.scenes)
        if (same(row.name, name)) return row.create;
    return nullptr;
}

engine::Scene* Navigator::build(const char* name, int arg) {
    Factory create = factory(name);
    if (!create) {
        engine::log("Navigator: no scene named %s", orNone(name));
        return nullptr;
    }
    engine::Scene* scene = create(arg);
    if (!scene) engine::log("Navigator: %s could not be built", name);
    return scene;
}

const Navigator::ForwardRow* Navigator::forwardRow(const char* from, const char* trigger) {
    for (const ForwardRow& row : installed.forward)
        if (same(row.from, from) && same(row.trigger, trigger)) return &row;
    return nullptr;
}

const Navigator::HomeRow& Navigator::homeRow(const char* from) {
    for (const HomeRow& row : installed.homes)
        if (same(row.from, from)) return row;
    return installed.standardHome;
}

const char* Navigator::checkpointScene(int checkpoint) {
    for (const CheckpointRow& row : installed.checkpoints)
        if (row.checkpoint == checkpoint) return row.scene;
    return nullptr;
}

bool Navigator::go(const char* to, Turn turn, int arg) {
    if (!installed.change) {
        engine::log("Navigator: no scene flow installed");
        return false;
    }
    engine::Scene* target = build(to, arg);
    if (!target) return false;
    installed.change(target, turn);
    return true;
}

bool Navigator::follow(const char* from, const char* trigger, int arg) {
    const ForwardRow* row = forwardRow(from, trigger);
    if (!row) {
        engine::log("Navigator: %s has no row for %s", orNone(from), orNone(trigger));
        return false;
    }
    return go(row->to, row->turn, arg);
}

bool Navigator::goHome(const char* from) {
    const HomeRow& row = homeRow(from);
    return go(row.to, row.turn, 0);
}

bool Navigator::openCheckpoint(int checkpoint) {
    auto known = std::find_if(
        installed.checkpoints.begin(), installed.checkpoints.end(),
        [checkpoint](const CheckpointRow& row) { return row.checkpoint == checkpoint; });
    // A value the story never stores (a damaged or hand-edited store) would leave chapter 1
    // dead for good; it starts the story from its beginning instead.
    if (known == installed.checkpoints.end() && !installed.checkpoints.empty()) {
        engine::log(
            "Navigator: checkpoint %i is not one of the story's; starting from its "
            "beginning",
            checkpoint);
        known = installed.checkpoints.begin();
    }
    if (known == installed.checkpoints.end() || !known->scene) {
        engine::log("Navigator: no scene for checkpoint %i yet", checkpoint);
        return false;
    }
    return go(known->scene, Turn::PageForward, 0);
}
