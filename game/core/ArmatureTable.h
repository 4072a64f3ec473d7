#pragma once

#include <string>

// The figures of the story by name; each one's value is its index in the armature table.
enum class Figure {
    Sun = 0,
    Chief = 1,       // "maiasaurusa", the village chief
    ChiefB = 2,      // "maiasaurusb"
    Hero = 3,        // "T-Rex"
    HeroB = 4,       // "T-RexB"
    Sidekick = 5,    // "helonga", who rides on the hero's back
    SidekickB = 6,   // "helongb"
    Mushroom = 7,    // the forest walk's mushroom
    Boy = 8,         // "boya", the crying boy
    LostChild = 9,   // "boyb", the child the story looks for
    Fox = 10,        // the shape lesson's teacher
    Fireworks = 11,  // "lihua"
    Giraffe = 12,    // "giraffea", at the key gate
    Rabbit = 13,     // "wrabbita", the pond's owner
};

// The figures of the story by index (0 "sun" to 13 "wrabbita") and how many picture sheets
// each one has. Scenes name figures by Figure; the table has room for 60.
class ArmatureTable {
public:
    static constexpr int kSlots = 60;

    static constexpr int indexOf(Figure figure) { return static_cast<int>(figure); }
    // "" for an index without a figure (14 to 59, or outside the table).
    static std::string nameOf(int index);
    static int sheetCountOf(int index);
};
