#pragma once

#include <string>

#include "engine/input/EventKeyboard.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"

namespace engine {
class Button;
class HttpClient;
class HttpResponse;
class Node;
class Scene;
}  // namespace engine

class DtModel;

// The more-apps panel: two tabs of ten app slots (eight shown). Each slot shows a built-in
// picture and app until the promotion server's list, fetched once per process, says
// otherwise; a tapped slot asks the host to show its app.
class UIDating : public engine::Layer {
public:
    static constexpr int kSlots = 10;
    static constexpr int kPanelZ = 110;
    static constexpr int kPictureTag = 10;
    static constexpr int kTab1Tag = 11;
    static constexpr int kTab2Tag = 12;
    static constexpr int kCloseTag = 13;
    static constexpr int kFirstSlotTag = 21;
    static constexpr const char* kRequestTag = "getHttp_handshake";

    static void PopDating(engine::Scene* scene, int mode);
    static UIDating* create(int mode);
    bool init(int mode);

    static void AddNodeX(engine::Node* node, float k);
    static void DoScale(engine::Node* node, float factor);
    static void DoScaleQuck(engine::Node* node, float factor);

    void BtnClickCallBack(engine::Ref* sender, engine::Widget::TouchEventType type);
    void goHome();
    void onKeyReleased(engine::EventKeyboard::KeyCode code);

    void loadNetApp();
    void getNetAppResponse(engine::HttpClient* client, engine::HttpResponse* response);
    void BindData();

    static void showOrHideAd(bool closing);
    static void showApp(const std::string& identifier);

    // The list request's address for a base address.
    static std::string listAddress(const std::string& base);
    // The built-in picture file and app of a slot, by mode (0 for tab 1).
    static std::string defaultPicture(int mode, int slot);
    static const char* defaultApp(int mode, int slot);

    int mode() const { return mode_; }
    DtModel* icon(int slot) const { return icons_[slot]; }
    // The app the slot hands to the host on this panel's tab.
    const std::string& appOf(int slot) const {
        return mode_ > 0 ? tab2Apps_[slot] : tab1Apps_[slot];
    }

    const char* typeName() const override { return "UIDating"; }

private:
    void buildPanel();
    void buildSlot(engine::Button* button, int slot);
    void switchTab(int wanted);
    void tapSlot(int slot);

    int mode_ = 0;
    DtModel* icons_[kSlots] = {};  // owned by the scene graph
    std::string tab1Apps_[kSlots];
    std::string tab2Apps_[kSlots];
    int listSize_ = 0;
};
