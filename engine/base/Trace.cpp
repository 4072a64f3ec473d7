#include "engine/base/Trace.h"

#include <map>

#include "engine/base/Clock.h"

namespace engine {
namespace {

struct TraceSinks {
    std::map<int, TraceSink> byId;
    int nextId = 1;
};

TraceSinks& traceSinks() {
    static TraceSinks s;
    return s;
}

}  // namespace

void traceEvent(nlohmann::json event) {
    event["t"] = Clock::instance().gameTime();
    // A copy, so that a sink may add or remove sinks while it is called.
    auto current = traceSinks().byId;
    for (auto& [id, sink] : current) sink(event);
}

int addTraceSink(TraceSink sink) {
    TraceSinks& s = traceSinks();
    int id = s.nextId++;
    s.byId[id] = std::move(sink);
    return id;
}

void removeTraceSink(int id) { traceSinks().byId.erase(id); }

}  // namespace engine
