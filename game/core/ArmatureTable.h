#pragma once

#include <string>

// The figures of the story by index (0 "sun" to 13 "wrabbita") and how many picture sheets
// each one has. Scenes name figures by index; the table has room for 60.
class ArmatureTable {
public:
    static constexpr int kSlots = 60;

    // "" for an index without a figure (14 to 59, or outside the table).
    static std::string nameOf(int index);
    static int sheetCountOf(int index);
};
