/*
 * Resolves scene changes through lookup tables held in one process-wide Flow. A trigger, a way
 * home or a checkpoint is first matched to a row; the row's target name then goes to go(), which
 * has build() create the scene and hands it to the installed change function. Names are compared
 * by content, and the first matching row wins. install() must come before any navigation, since
 * go() refuses without a change function.
 */
#include "game/core/Navigator.h"

#include <algorithm>
#include <cstring>

#include "engine/base/Log.h"

namespace {

Navigator::Flow installed{};

// A null on either side matches nothing, not even another null, so strcmp never sees one.
bool same(const char* a, const char* b) { return a && b && std::strcmp(a, b) == 0; }

const char* orNone(const char* text) { return text ? text : "(none)"; }

}  // namespace

// Copies the Flow but not its tables: the spans still point at the caller's arrays, which must
// outlive their use here.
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

// The reference may point into the installed flow itself, so a later install() can change what it
// refers to.
const Navigator::HomeRow& Navigator::homeRow(const char* from) {
    for (const HomeRow& row : installed.homes)
        if (same(row.from, from)) return row;
    return installed.standardHome;
}

// Exact match only, unlike checkpointTarget(), which falls back to the first row.
const char* Navigator::checkpointScene(int checkpoint) {
    for (const CheckpointRow& row : installed.checkpoints)
        if (row.checkpoint == checkpoint) return row.scene;
    return nullptr;
}

bool Navigator::go(const char* to, Turn turn, int arg) {
    // Checked before build(), so no scene is created that nothing could take over.
    if (!installed.change) {
        engine::log("Navigator: no scene flow installed");
        return false;
    }
    engine::Scene* target = build(to, arg);
    if (!target) return false;
    installed.change(target, turn, arg);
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

namespace {
const Navigator::CheckpointRow* checkpointRow(const Navigator::Flow& flow, int checkpoint) {
    auto known = std::find_if(
        flow.checkpoints.begin(), flow.checkpoints.end(),
        [checkpoint](const Navigator::CheckpointRow& row) { return row.checkpoint == checkpoint; });
    // A known checkpoint returns its row even when the scene is null; only an unknown number falls
    // to the first row. With rows for 0 and 3, 7 gives the row for 0.
    if (known != flow.checkpoints.end()) return &*known;
    // A value the story never stores (a damaged or hand-edited store) would leave chapter 1
    // dead for good; it starts the story from its beginning instead.
    return flow.checkpoints.empty() ? nullptr : &flow.checkpoints.front();
}
}  // namespace

const char* Navigator::checkpointTarget(int checkpoint) {
    return checkpointTarget(installed, checkpoint);
}

const char* Navigator::checkpointTarget(const Flow& flow, int checkpoint) {
    const CheckpointRow* row = checkpointRow(flow, checkpoint);
    return row ? row->scene : nullptr;
}

bool Navigator::openCheckpoint(int checkpoint) {
    const CheckpointRow* row = checkpointRow(installed, checkpoint);
    if (row && row->checkpoint != checkpoint)
        engine::log(
            "Navigator: checkpoint %i is not one of the story's; starting from its "
            "beginning",
            checkpoint);
    if (!row || !row->scene) {
        engine::log("Navigator: no scene for checkpoint %i yet", checkpoint);
        return false;
    }
    return go(row->scene, Turn::PageForward, 0);
}
