#pragma once

#include <string>
#include <vector>

namespace engine {

// The languages the player's system prefers, best first, as lower-case two- or three-letter
// codes ("de", "fr"): the region is dropped. Empty when the system says nothing. On Linux
// these are gettext's: LANGUAGE, then LC_ALL, LC_MESSAGES or LANG; on the page the browser's.
std::vector<std::string> preferredLanguages();

}  // namespace engine
