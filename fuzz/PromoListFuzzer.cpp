// The cross-promotion list as the server sends it, read as the panel reads it: at most the
// items it can show, each position either none or an int, the rest of a long list unread.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "game/promo/PromoList.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::setUpEngine();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    PromoListRead read = readPromoList(std::string_view(reinterpret_cast<const char*>(data), size));
    if (read.apps.size() > PromoListRead::kMaxItems) __builtin_trap();
    if (read.usable == read.apps.empty()) __builtin_trap();  // usable lists have items
    if (read.cut && read.apps.size() != PromoListRead::kMaxItems) __builtin_trap();
    if (!read.usable && read.cut) __builtin_trap();
    return 0;
}
