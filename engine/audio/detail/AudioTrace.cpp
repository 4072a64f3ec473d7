/*
 * Turns audio calls into JSON events and passes them to traceEvent(). The public functions supply
 * an operation name and its own fields, and emit() adds what the events share.
 */
#include "engine/audio/detail/AudioTrace.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/base/Trace.h"

namespace engine::audiotrace {

namespace {
void emit(const char* op, nlohmann::json fields = nlohmann::json::object()) {
    // Written after the caller's fields, so these two keys win over any field of the same name.
    fields["ev"] = "audio";
    fields["op"] = op;
    traceEvent(std::move(fields));
}
}  // namespace

namespace {
// Rounded so that 0.22f reads 0.22 in the trace, not 0.2199999988.
double tidy(float volume) { return std::round(static_cast<double>(volume) * 1000.0) / 1000.0; }
}  // namespace

void backgroundPlay(const std::string& file, bool loop, float volume) {
    emit("bg_play", {{"file", file}, {"loop", loop}, {"volume", tidy(volume)}});
}
void backgroundStop() { emit("bg_stop"); }
void backgroundPause() { emit("bg_pause"); }
void backgroundResume() { emit("bg_resume"); }
void backgroundVolume(float volume) { emit("bg_volume", {{"volume", tidy(volume)}}); }
void effectPlay(const std::string& file, float volume) {
    // Only file and volume are recorded; looping is traced for background plays alone.
    emit("fx_play", {{"file", file}, {"volume", tidy(volume)}});
}
void effectStopAll() { emit("fx_stop_all"); }

}  // namespace engine::audiotrace
