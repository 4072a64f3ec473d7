#pragma once

#include "engine/math/Geometry.h"
#include "engine/ui/Widget.h"
#include "game/kit/CommonLayer.h"

namespace engine {
class Button;
class ImageView;
class Scene;
}  // namespace engine

// The chapter board between the home scene and the story: chapter 1 resumes the story at
// its checkpoint, chapters 2 and 3 answer with a floating notice and a spoken hint.
class NoticeLayer : public CommonLayer {
public:
    static constexpr int kBoardTag = 249;
    static constexpr int kBadgeTag = 0;
    static constexpr int kFinishedMarkTag = 2;
    static constexpr int kChapters = 3;
    static constexpr int kNoticeZ = 22;
    static constexpr const char* kLayout = "lumacrew/team_task.json";

    NoticeLayer();
    static engine::Scene* createScene(int n);
    static NoticeLayer* create(int n);
    bool init(int n);

    void BtnClickCallBack(engine::Ref* sender, engine::Widget::TouchEventType type);
    // The board's tune starts here when music is on and nothing plays.
    void ShowBtnMusic() { frame().showBtnMusic(); }
    // Back to the home scene: no ad, and the board has no timers to cancel.
    void goHome();

    const char* typeName() const override { return "NoticeLayer"; }

private:
    void setUpChapter(int index, int finished, const SceneFrame::Click& click);
    void showNotice(engine::Button* chapter, int tag);

    engine::Size visibleSize_;
    engine::ImageView* board_ = nullptr;  // owned by the layout tree
    engine::Button* musicButton_ = nullptr;
};
