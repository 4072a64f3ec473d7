#pragma once

#include <array>

#include "game/kit/SceneLayer.h"

namespace engine {
class Button;
class ImageView;
class Scene;
}  // namespace engine

// The chapter board between the home scene and the story: chapter 1 resumes the story at
// its checkpoint, chapters 2 and 3 answer with a floating notice and a spoken hint.
class NoticeLayer : public SceneLayer<NoticeLayer> {
public:
    static constexpr const char* kName = "NoticeLayer";
    static constexpr const char* kTitle =
        "The chapter board: tap chapter 1 to play the story on from where it stopped";
    static constexpr int kBadgeTag = 0;
    static constexpr int kFinishedMarkTag = 2;
    static constexpr int kChapters = 3;
    static constexpr int kNoticeZ = 22;
    static constexpr int kNoticeTag = 900;
    static constexpr const char* kLayout = "lumacrew/team_task.json";

    NoticeLayer();
    bool init(int n);
    static void addOverlays(engine::Scene* scene);
    void onButton(int tag);
    // Back to the home scene: no ad, and the board has no timers to cancel. The board's
    // tune starts in ShowBtnMusic when music is on and nothing plays.
    void goHome();

private:
    engine::Button* chapterCard(int tag) const;
    void setUpChapter(int index, int finished);
    void showNotice(engine::Button* chapter, int tag);
    // Fireworks over chapter 1's finished card and the narrator's line, once after the
    // story's end.
    void celebrate();

    engine::ImageView* board_ = nullptr;               // owned by the layout tree
    std::array<float, kChapters> cardScale_{1, 1, 1};  // as laid out, before any pulse
};
