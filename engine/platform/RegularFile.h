#pragma once

#include <cstddef>
#include <string>

namespace engine {

// Reads a file that must be an ordinary one of bounded size: stored state and configuration
// the game reads at start. A fifo, a device or a directory in its place would block the start
// or grow without end, so those are refused before a byte is read.
enum class RegularFileRead { Read, Missing, NotRegular, TooLarge, Failed };

// On Failed, `error` holds the errno of the failing call.
RegularFileRead readRegularFile(const std::string& path, size_t maxBytes, std::string& text,
                                int& error);
// Why a read was refused, for a log line or a message: "not a regular file", ...
std::string describeRegularFileRead(RegularFileRead result, size_t maxBytes, int error);

}  // namespace engine
