#pragma once

#include <functional>
#include <string>

namespace engine {

// Writes a file the way a screenshot must be written for a tool: into a temporary file of
// its own in the target's folder, renamed over the target only once it is whole. The target
// must be a regular file or absent: a symlink would lead the write somewhere else, a fifo
// would never let it finish, and a failed write must not leave an empty file where the old
// one was. `write` fills the temporary path; false from it (or from any step) leaves the
// target as it was and puts the reason in `error`.
bool replaceFileWith(const std::string& target,
                     const std::function<bool(const std::string& path)>& write, std::string& error);

}  // namespace engine
