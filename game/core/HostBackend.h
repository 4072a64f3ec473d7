#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

// One argument of a host call: the host's static methods take a Java int or a Java string.
using HostArg = std::variant<int, std::string>;

// The seam to the program that embeds the game (the Android activity over JNI, the desktop
// host, or a recorder in tests). Methods are named by class, method name and JNI signature
// and looked up at every call; a host that lacks one says so instead of failing.
class HostBackend {
public:
    virtual ~HostBackend() = default;

    // Calls a static void method; false when the host has no such method.
    virtual bool callVoid(const std::string& cls, const std::string& method, const std::string& sig,
                          const std::vector<HostArg>& args) = 0;
    // Calls a static int method without arguments; nothing when the host has no such method.
    virtual std::optional<int> callInt(const std::string& cls, const std::string& method,
                                       const std::string& sig) = 0;
};
