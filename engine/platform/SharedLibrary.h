#pragma once

namespace engine {

// A shared library opened at run time and kept open for the rest of the process (its
// functions may be called until exit), with its functions found by name. Each failure logs
// one line, "<who>: ...", naming the library.
class SharedLibrary {
public:
    // Not open (and logged) when the library cannot be loaded.
    SharedLibrary(const char* file, const char* who);
    bool isOpen() const { return handle_ != nullptr; }

    // Each pointer takes the type of its field, so a changed signature fails to compile where
    // it is found. False (and logged) when the library has no such function.
    template <typename Function>
    bool find(const char* name, Function& out) const {
        out = reinterpret_cast<Function>(address(name));
        return out != nullptr;
    }

private:
    void* address(const char* name) const;

    void* handle_ = nullptr;
    const char* file_;
    const char* who_;
};

}  // namespace engine
