#pragma once

#include <utility>

namespace engine {

// The body of every `static X* create(...)`: builds a T, runs init(args...) and hands the
// creator's reference to the autorelease pool. A failed init gives nullptr, never a
// half-built object.
template <class T, class... A>
T* createAutoreleased(A&&... args) {
    T* object = new T();
    if (!object->init(std::forward<A>(args)...)) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

}  // namespace engine
