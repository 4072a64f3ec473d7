// The built-in contents of the panel's slots: what it shows before, or without, the
// promotion server's list. The apps are deployment data, the maker's own titles.
#include <cstdio>

#include "game/promo/UIDating.h"

namespace {

// Picture names by slot; slots 6 and 7 are never shown.
const char* const kYx[UIDating::kSlots] = {"x1", "x2", "x3", "x4", "x5",
                                           "x6", "x1", "x1", "x7", "x8"};
const char* const kXx[UIDating::kSlots] = {"p1", "p2", "p3", "p4", "p5",
                                           "p6", "x1", "x1", "p7", "p8"};

const char* const kTab1Apps[UIDating::kSlots] = {
    "com.quillfen.shapepals",  "com.quillfen.countingzoo", "com.quillfen.colourtrain",
    "com.quillfen.letterfarm", "com.quillfen.puzzlepond",  "com.quillfen.dinodraw",
    "com.quillfen.lumafield",  "com.quillfen.lumafield",   "com.quillfen.musicbox",
    "com.quillfen.bedtimesky",
};
const char* const kTab2Apps[UIDating::kSlots] = {
    "com.quillfen.pianokids",    "com.quillfen.tinychef",  "com.quillfen.seabuddies",
    "com.quillfen.rainbowpaint", "com.quillfen.busride",   "com.quillfen.gardenmaze",
    "com.quillfen.lumafield",    "com.quillfen.lumafield", "com.quillfen.starclock",
    "com.quillfen.firstwords",
};

}  // namespace

std::string UIDating::defaultPicture(int mode, int slot) {
    char file[48];
    std::snprintf(file, sizeof file, "gmore/dt/%s.rxjpg", mode == 0 ? kYx[slot] : kXx[slot]);
    return file;
}

const char* UIDating::defaultApp(int mode, int slot) {
    return mode == 0 ? kTab1Apps[slot] : kTab2Apps[slot];
}
