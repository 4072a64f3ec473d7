#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "game/promo/MAppmodel.h"

// The promotion server's app list, read as the panel needs it: a JSON array (or object) of
// items, each with posid, packagename and iconurl; other keys, nested values and values of
// other kinds read as defaults, as the game has always read them. Only the first kMaxItems
// items are read: the panel has twenty slots in all, and a list of millions of small items
// must not cost a reading of each. The rest is skipped unread.
struct PromoListRead {
    static constexpr size_t kMaxItems = 32;

    // False for text that is not a non-empty array or object at its start.
    bool usable = false;
    std::vector<MAppmodel> apps;
    // True when items past kMaxItems were left unread.
    bool cut = false;
};

// Pure work on the text (no log, no engine): the panel runs it off the main thread.
PromoListRead readPromoList(std::string_view text);
