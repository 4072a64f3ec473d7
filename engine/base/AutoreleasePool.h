#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Ref;

// Objects handed over with Ref::autorelease() lose that reference when the pool drains,
// which the director does after every frame.
class AutoreleasePool {
public:
    static AutoreleasePool& instance();

    void add(Ref* object);
    void drain();
    size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
    std::vector<Ref*> draining_;
};

}  // namespace engine
