// The host-facing services of GameData: advertisements, the exit request, the archive hand-over.
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "game/core/GameData.h"
#include "game/core/Host.h"
#include "testsupport/FreshInstall.h"
#include "testsupport/RecordingHostBackend.h"
#include "testsupport/TraceCapture.h"

namespace {

// Puts a recording backend behind Host, so each test can see which host calls GameData makes and
// can declare a method missing.
class GameDataServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::freshInstall();
        auto backend = std::make_unique<RecordingHostBackend>();
        // Taken before the move, because Host owns the backend afterwards. The pointer is good
        // only until the next setBackend.
        host = backend.get();
        Host::setBackend(std::move(backend));
        engine::Director::getInstance()->reset();
    }
    void TearDown() override {
        // Null brings back the default backend, so no later test talks to this recorder.
        Host::setBackend(nullptr);
        engine::Director::getInstance()->reset();
        GameData::purge();
    }

    RecordingHostBackend* host = nullptr;
    engine::LogCapture logs;
    testsupport::TraceCapture trace;
};

// Follows one advertisement code, 1001, through both records: the call the backend received and
// the trace event. "(I)V" is the JNI signature for one int argument and no result.
TEST_F(GameDataServicesTest, ShowAdLogsAndSendsTheCodeToTheActivity) {
    GameData::showAd(1001);
    // An assertion that ends the test, since the next line indexes the first call.
    ASSERT_EQ(host->calls().size(), 1u);
    const auto& call = host->calls()[0];
    EXPECT_EQ(call.cls, "com/quillfen/lumafield/GZActivity");
    EXPECT_EQ(call.method, "info");
    EXPECT_EQ(call.sig, "(I)V");
    EXPECT_EQ(call.args, std::vector<HostArg>{1001});
    EXPECT_TRUE(logs.contains("CommonUtils::showAd "));
    EXPECT_TRUE(logs.contains("CommonUtils::showAd2 "));
    EXPECT_FALSE(logs.contains("not exist"));

    auto events = trace.of("host");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["class"], "com/quillfen/lumafield/GZActivity");
    EXPECT_EQ(events[0]["method"], "info");
    EXPECT_EQ(events[0]["sig"], "(I)V");
    EXPECT_EQ(events[0]["arg"], 1001);
    EXPECT_EQ(events[0]["found"], true);
}

// A missing method still leaves a trace event, with found false, and must not end the game. The
// logged text says payProp although the method is info.
TEST_F(GameDataServicesTest, ShowAdWithoutTheHostMethodLogsTheMissAndGoesOn) {
    host->setMissing("info");
    GameData::showAd(1);
    EXPECT_TRUE(logs.contains("jni-java: payProp method not exist!"));
    auto events = trace.of("host");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["found"], false);
    EXPECT_FALSE(engine::Director::getInstance()->isEnding());
}

// When the host has the handler, GameData only forwards the request; the director must not be
// ending, because the host decides.
TEST_F(GameDataServicesTest, ExitGameLeavesTheDecisionToAHostThatHasTheHandler) {
    GameData::sharedGameData()->ExitGame();
    ASSERT_EQ(host->callsOf("backButtonClicked").size(), 1u);
    EXPECT_EQ(host->calls()[0].sig, "()V");
    EXPECT_TRUE(logs.contains("jni:此函数存在"));
    EXPECT_FALSE(logs.contains("jni:此函数不存在"));
    EXPECT_FALSE(engine::Director::getInstance()->isEnding());
}

// With the handler missing nobody else would close the game, so ExitGame ends the director itself.
TEST_F(GameDataServicesTest, ExitGameWithoutTheHandlerEndsTheGame) {
    host->setMissing("backButtonClicked");
    GameData::sharedGameData()->ExitGame();
    EXPECT_TRUE(logs.contains("jni:此函数不存在"));
    EXPECT_TRUE(logs.contains("jni-java函数执行完毕"));
    EXPECT_TRUE(engine::Director::getInstance()->isEnding());
    EXPECT_EQ(trace.of("host").at(0)["found"], false);
}

TEST_F(GameDataServicesTest, ExitGameWithTheDefaultBackendQuits) {
    // This destroys the recorder, so host must not be used in the rest of this test.
    Host::setBackend(nullptr);
    GameData::sharedGameData()->ExitGame();
    EXPECT_TRUE(engine::Director::getInstance()->isEnding());
}

// Covers both outcomes: an archive that exists is passed on with its full path, an absent one
// gives false before the host is asked.
TEST_F(GameDataServicesTest, UnZipFileHandsAnExistingArchiveToTheHost) {
    std::string archive = GameData::getFullPath("pack.zip");
    // The file holds just the text "zip", enough because GameData needs the archive to exist and
    // leaves unpacking to the host.
    FILE* f = std::fopen(archive.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("zip", f);
    std::fclose(f);

    EXPECT_TRUE(GameData::sharedGameData()->unZipFile(archive));
    EXPECT_TRUE(logs.contains("unZipFile filename_ =pack.zip"));
    EXPECT_TRUE(logs.contains("unZipFile filename_ =pack"));
    EXPECT_TRUE(logs.contains("GameData::unZip:" + archive));
    auto calls = host->callsOf("unZip");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].sig, "(Ljava/lang/String;)V");
    EXPECT_EQ(calls[0].args, std::vector<HostArg>{archive});

    EXPECT_FALSE(GameData::sharedGameData()->unZipFile(GameData::getFullPath("absent.zip")));
    // Still one call, the one from the existing archive.
    EXPECT_EQ(host->callsOf("unZip").size(), 1u);
}

}  // namespace
