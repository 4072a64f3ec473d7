#pragma once

#include <string>

namespace engine {

class Widget;

// Builds the widget tree of a UI-layout file (see docs/formats.md). A file that cannot be
// read or breaks the format gives nullptr and one log line naming the file and the fault;
// there is never a partial tree.
class LayoutReader {
public:
    // The root widget, autoreleased. A file that is not there is logged the first time only:
    // a scene built again and again must not fill the log.
    static Widget* widgetFromJsonFile(const std::string& file);
    // The same from text already read; `file` only names it in the log.
    static Widget* widgetFromJsonString(const std::string& text, const std::string& file);
};

}  // namespace engine
