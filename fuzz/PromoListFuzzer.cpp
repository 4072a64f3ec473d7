// The cross-promotion list as the server sends it, read into the app list of the panel.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"
#include "game/promo/MAppmodel.h"
#include "game/promo/UIDating.h"

namespace {

UIDating* panel = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::setUpEngine();
    // The panel asks for its list as it is made: that one request goes to a closed local
    // port. It never joins a scene, so no icon is bound (binding would fetch the icons).
    PromoData::setServerBase("http://127.0.0.1:9");
    panel = UIDating::create(0);
    panel->retain();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::RefPtr<engine::HttpResponse> response(
        new engine::HttpResponse(engine::HttpRequest::create()));
    response->release();  // the RefPtr holds the one reference
    response->getResponseData()->assign(data, data + size);
    panel->getNetAppResponse(nullptr, response.get());
    PromoData::appList().clear();
    engine::AutoreleasePool::instance().drain();
    return 0;
}
