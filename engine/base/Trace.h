#pragma once

#include <functional>

#include <nlohmann/json.hpp>

namespace engine {

// Structured events for tools and tests (scene changes, audio, settings, log lines). Each
// event gets "t", the game time in seconds, and goes to every sink.
using TraceSink = std::function<void(const nlohmann::json& event)>;

void traceEvent(nlohmann::json event);

// Returns an id for removeTraceSink.
int addTraceSink(TraceSink sink);
void removeTraceSink(int id);

}  // namespace engine
