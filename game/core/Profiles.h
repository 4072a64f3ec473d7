#pragma once

#include <string>

// Up to four children play on one install, each with a story of their own: where they
// stopped and which chapters they finished. Each is shown by an animal, since a child
// cannot read a name. The current child's progress lives in the story's own keys, as it
// always has (an older build plays on with it); the others' wait in keys of their own
// ("profile2_gz_task_idx", "profile2_data_lvl", ...) until their animal is chosen.
class Profiles {
public:
    static constexpr int kCount = 4;

    // 0 to 3; a stored number out of range reads as the first.
    static int current();
    // Puts the current child's progress away, takes out the other's and saves both.
    static void switchTo(int index);
    static void next() { switchTo((current() + 1) % kCount); }
    // The current child's checkpoint and finished chapters go back to a new player's; the
    // other children and every setting stay.
    static void startOver();

    static std::string picture(int index);
    static std::string currentPicture() { return picture(current()); }
};
