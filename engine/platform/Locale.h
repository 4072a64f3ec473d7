#pragma once

#include <string>
#include <vector>

namespace engine {

// The languages the player's system prefers, best first, as lower-case two- or three-letter
// codes ("de", "fr"): the region is dropped. Empty when the system says nothing.
std::vector<std::string> preferredLanguages();

}  // namespace engine
