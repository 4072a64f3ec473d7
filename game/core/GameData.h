#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/math/Geometry.h"
#include "engine/math/Vec2.h"
#include "engine/network/HttpRequest.h"
#include "game/core/ArmatureTable.h"

namespace engine {
class Button;
class Node;
}  // namespace engine

// The game's one shared state object: mirrors the persisted settings in plain members
// (loaded once, written back by Doflush) and carries the small services every scene uses.
class GameData : public engine::Ref {
public:
    static GameData* sharedGameData();
    // Forgets the shared object; the next sharedGameData() loads afresh.
    static void purge();

    GameData();
    ~GameData() override;

    bool init();
    // The first-run defaults, in the members only.
    void reset();
    // Writes every persisted member and flushes the store, so a kill keeps what was saved.
    void Doflush();

    int getGzTaskIdx() const { return gz_task_idx_; }
    // Checkpoints are saved at once.
    void setGzTaskIdx(int idx);

    virtual int getCurrround() { return currRound_; }
    virtual void setCurrround(int value) { currRound_ = value; }
    virtual bool getIsFirstTime() { return isFirstTime_; }
    virtual void setIsFirstTime(bool value) { isFirstTime_ = value; }
    virtual int getTaskFinished() { return taskFinished_; }
    virtual void setTaskFinished(int value) { taskFinished_ = value; }
    virtual int getHighScore() { return highScore_; }
    virtual void setHighScore(int value) { highScore_ = value; }
    virtual std::string getScoreList() { return scoreList_; }
    virtual void setScoreList(std::string value) { scoreList_ = std::move(value); }
    virtual std::string getLastLoadDate() { return lastLoadDate_; }
    virtual void setLastLoadDate(std::string value) { lastLoadDate_ = std::move(value); }
    virtual int getContinueLoginDay() { return continueLoginDay_; }
    virtual void setContinueLoginDay(int value) { continueLoginDay_ = value; }
    virtual bool getBackGroundMusic() { return backGroundMusic_; }
    virtual void setBackGroundMusic(bool value) { backGroundMusic_ = value; }
    virtual bool getSound() { return sound_; }
    virtual void setSound(bool value) { sound_ = value; }

    // Finished chapters: the chapter board reads them, the win panel raises them.
    int getDataLvl() const { return data_lvl_; }
    void setDataLvl(int value) { data_lvl_ = value; }

    // Host and navigation.
    static void showAd(int code);
    // Ad code 1, then the home row of scene `from` in the flow table: the chapter board
    // through a backward page turn for every scene without a row of its own.
    static void GoHome(const char* from = "");
    // The host's back-button handler decides; without one the game quits by itself.
    void ExitGame();
    // The writable directory, with its trailing separator.
    static std::string getSavePath();
    static std::string getFullPath(const std::string& name);

    // Layout helpers of the scene frame.
    // Moves node by (visible width - 960) x k: k = 0.5 centres a 960-wide layout.
    static void AddNodeX(engine::Node* node, float k);
    // Pulses node for ever between its scale and scale x factor, 0.9 s each way.
    static void DoScale(engine::Node* node, float factor);

    // Flips the music flag first when asked (and saves it), then shows it on the button
    // and starts or stops `music` to match.
    void refreshMusicSts(bool flip, engine::Button* button, const std::string& music);
    // A home button (tag 1234) in the top-left corner of `parent`.
    static engine::Button* showHome(engine::Node* parent);

    // Registers the exported files of figure `index` of the ArmatureTable, once per run.
    static void initArmat(int index);
    // Registers the files of a figure by name, every time.
    static void initArmat(const char* name);

    // Celebration effects.
    // A one-second sparkle burst of `picture` at `position` in `node` (z-order 10) that
    // removes itself when done, with the pick-up sound.
    static void okParticle(engine::Node* node, engine::Vec2 position, const std::string& picture);
    // The fireworks figure in the middle of `size` in `node` (z-order 1111), with applause;
    // the figure stays there after its animation.
    static void showLihua(engine::Node* node, engine::Size size);
    // One of the four applause sounds, drawn after seeding with the current second.
    static void playHappySnd();
    // Five seconds of snow of `picture` over `layer` (z-order 210), removed when it has fallen.
    static void showSnowParticle(engine::Node* layer, const std::string& picture);

    // Small utilities.
    static std::string getAppPath(int which);
    static std::string getAppFile(int which, const std::string& name);
    static std::vector<int> getIntArray(const std::string& text);
    static void saveIntArray(const int* values, const std::string& key, int count);
    static std::string getDate();
    static engine::Vec2 get4sPoint(engine::Vec2 point, engine::Size size, float offset);
    static void copyArry(const int (*src)[2], int (*dst)[2], int rows, int cols);
    static std::string GBKToUTF8(const std::string& text);
    static int code_convert(const char* from, const char* to, const char* in, size_t inlen,
                            char* out, size_t outlen);
    static void PlayFanyici(int a, int b, float delay);
    bool downLoadFile(const std::string& url, engine::HttpRequest::Callback callback);
    bool unZipFile(const std::string& path);
    void unZipFileAndroid(const std::string& path);
    void doHttpRequet(const std::string& text);
    void hiddbanner(bool hidden);
    void initItem();
    void initSongshu();

private:
    void loadStored();
    void retrySavesNowAndThen();

    // Persisted, in the order of the settings they mirror.
    int isloop_ = 0;
    int data_lvl_ = 0;
    int data_curr_lvl_ = 0;
    int currRound_ = 0;
    int data_score_ = 0;
    int data_score_aoe_ = 0;
    int data_score_bpmf_ = 0;
    int data_score_allinone_ = 0;
    int currZiMu_ = 0;
    int gz_task_idx_ = 0;
    int saveRetryHook_ = -1;
    float sinceSaveRetry_ = 0;
    bool isFirstTime_ = false;
    int taskFinished_ = 0;
    int highScore_ = 0;
    std::string scoreList_;
    std::string lastLoadDate_;
    int continueLoginDay_ = 0;
    bool backGroundMusic_ = false;
    bool sound_ = false;

    // Working state, never persisted.
    bool armatureRegistered_[ArmatureTable::kSlots] = {};
    bool itemsReady_ = false;
    bool songshuReady_ = false;
};
