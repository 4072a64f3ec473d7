/*
 * Answers figure lookups by position in a fixed list; an index outside it gets an empty name and
 * zero sheets.
 */
#include "game/core/ArmatureTable.h"

#include <array>

namespace {

// Callers pass positions, as the fireworks effect does with 11 for "lihua", so reordering changes
// which figure they get.
constexpr std::array<const char*, 14> kNames = {
    "sun",      "maiasaurusa", "maiasaurusb", "T-Rex", "T-RexB", "helonga",  "helongb",
    "mushroom", "boya",        "boyb",        "fox",   "lihua",  "giraffea", "wrabbita"};

bool named(int index) { return index >= 0 && index < static_cast<int>(kNames.size()); }

}  // namespace

std::string ArmatureTable::nameOf(int index) { return named(index) ? kNames[index] : ""; }

int ArmatureTable::sheetCountOf(int index) { return named(index) ? 1 : 0; }
