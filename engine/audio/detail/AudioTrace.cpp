/*
 * Turns each audio operation into one trace event. The public functions supply an operation name
 * and its fields; emit adds the "audio" tag and passes the object on to traceEvent.
 */
#include "engine/audio/detail/AudioTrace.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/base/Trace.h"

namespace engine::audiotrace {

namespace {
// The two tags are written after the caller's fields, so a field named "ev" or "op" would be
// overwritten.
void emit(const char* op, nlohmann::json fields = nlohmann::json::object()) {
    fields["ev"] = "audio";
    fields["op"] = op;
    traceEvent(std::move(fields));
}
}  // namespace

void backgroundPlay(const std::string& file, bool loop) {
    emit("bg_play", {{"file", file}, {"loop", loop}});
}
void backgroundStop() { emit("bg_stop"); }
void backgroundPause() { emit("bg_pause"); }
void backgroundResume() { emit("bg_resume"); }
// Rounded so that 0.22f reads 0.22 in the trace, not 0.2199999988.
void backgroundVolume(float volume) {
    emit("bg_volume", {{"volume", std::round(static_cast<double>(volume) * 1000.0) / 1000.0}});
}
void effectPlay(const std::string& file) { emit("fx_play", {{"file", file}}); }
void effectStopAll() { emit("fx_stop_all"); }

}  // namespace engine::audiotrace
