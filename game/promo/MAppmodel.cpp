/*
 * Keeps the promotion server's base address and the app list in function-local statics, built on
 * first use and shared by the whole process.
 */
#include "game/promo/MAppmodel.h"

namespace {

std::string& base() {
    static std::string value = LUMAFIELD_PROMO_BASE;
    return value;
}

}  // namespace

const std::string& PromoData::serverBase() { return base(); }

void PromoData::setServerBase(std::string value) { base() = std::move(value); }

std::vector<MAppmodel>& PromoData::appList() {
    static std::vector<MAppmodel> list;
    return list;
}

void PromoData::forget() {
    base() = LUMAFIELD_PROMO_BASE;
    appList().clear();
}
