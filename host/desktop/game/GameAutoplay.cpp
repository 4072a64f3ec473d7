#include "host/desktop/game/GameAutoplay.h"

#include "engine/base/Log.h"

namespace {

// What the player does when its strategy has nothing to do: watch.
constexpr const char* kWatch = "advance 0.25";

bool isMenu(const std::string& scene) {
    return scene == "IntroduceLayer" || scene == "HomeLayer" || scene == "NoticeLayer";
}

}  // namespace

GameAutoplay::GameAutoplay() {
    addMenuStrategies(strategies_);
    addStoryStrategies(strategies_);
    addPuzzleStrategies(strategies_);
}

// Every other command is a dump, so each move is chosen from the screen as it is.
std::string GameAutoplay::nextCommand(const nlohmann::json& lastAnswer) {
    // At launch the first scene starts running with the first frame: a look before it fails.
    if (!started_) {
        started_ = true;
        return "frames 1";
    }
    if (lastAnswer.contains("t")) now_ = lastAnswer["t"].get<double>();
    if (!looking_) {
        looking_ = true;
        return "dump";
    }
    looking_ = false;
    GameAutoplayDump dump(lastAnswer);
    if (dump.scene().empty()) return kWatch;  // nothing runs yet
    if (dump.scene() != scene_) enter(dump.scene());
    if (inStory_ && dump.scene() == "NoticeLayer") {
        engine::log("Autoplay: the story is back on the chapter board");
        return "";
    }
    if (!isMenu(scene_)) inStory_ = true;
    if (now_ - enteredAt_ > kPatience) {
        engine::log("Autoplay: %s did not move on in %.0f s; stopping", scene_.c_str(), kPatience);
        return "";
    }
    std::string command = strategy_ ? strategy_->next(dump) : "";
    return command.empty() ? kWatch : command;
}

void GameAutoplay::enter(const std::string& scene) {
    scene_ = scene;
    enteredAt_ = now_;
    auto it = strategies_.find(scene);
    strategy_ = it == strategies_.end() ? nullptr : it->second();
    engine::log("Autoplay: in %s", scene.c_str());
}
