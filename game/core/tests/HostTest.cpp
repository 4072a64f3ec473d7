// Every host call: its class, name, signature and argument, its answer and its miss.
#include <functional>

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "game/core/Host.h"
#include "testsupport/RecordingHostBackend.h"
#include "testsupport/TraceCapture.h"

namespace {

// Class names are written with slashes, the form JNI lookups take.
const std::string kActivity = "com/quillfen/lumafield/GZActivity";
const std::string kSdk = "com/tz/sdk/OrloTZUtil";

// One host call that returns no value: how to make it, the class, method, signature and argument
// the host must receive, and the exact log line when the method is absent. The bool from call says
// whether the method was found.
struct VoidCase {
    std::function<bool()> call;
    std::string cls, method, sig;
    HostArg arg;
    std::string missLog;
};

// Both void tests walk this table, so a new row is checked for the found and the missing case
// alike. The signature must agree with the type held in arg: (I)V goes with an int,
// (Ljava/lang/String;)V with a std::string.
std::vector<VoidCase> voidCases() {
    return {
        {[] { return Host::info(1002); }, kActivity, "info", "(I)V", 1002,
         "jni-java: payProp method not exist!"},
        {[] { return Host::unZip("/data/a.zip"); }, kActivity, "unZip", "(Ljava/lang/String;)V",
         std::string("/data/a.zip"), "jni-java: unZip method not exist!"},
        {[] { return Host::showOrHideAd(1001); }, kSdk, "showOrHideAd", "(I)V", 1001,
         "jni-java: payProp method not exist!"},
        {[] { return Host::showApp("com.example.app"); }, kSdk, "showApp", "(Ljava/lang/String;)V",
         std::string("com.example.app"), "jni-java: showApp method not exist!"},
        {[] { return Host::disableExitDialog(1); }, kSdk, "disableExitDialog", "(I)V", 1,
         "jni-java: disableExitDialog method not exist!"},
        {[] { return Host::showCommAgent(0); }, kSdk, "showCommAgent", "(I)V", 0,
         "jni-java: showCommAgent method not exist!"},
        {[] { return Host::showPrivcyDlg(1); }, kSdk, "showPrivcyDlg", "(I)V", 1,
         "jni-java: showPrivcyDlg method not exist!"},
    };
}

// One host call that returns an int. Class and signature are not columns because they are the same
// for each row, kSdk and "()I"; fallback is the value returned when the method is missing.
struct IntCase {
    std::function<int()> call;
    std::string method;
    int fallback;
    std::string missLog;
};

// The fallback is not 0 throughout: IsShowCommAgent answers 1 when the host lacks it.
std::vector<IntCase> intCases() {
    return {
        {[] { return Host::getOpenday(); }, "getOpenday", 0,
         "jni-java: getShowTime method not exist!"},
        {[] { return Host::getPkgType(); }, "getPkgType", 0,
         "jni-java: getPkgType method not exist!"},
        {[] { return Host::IsShowCommAgent(); }, "IsShowCommAgent", 1,
         "jni-java: IsShowCommAgent method not exist!"},
    };
}

// Puts a recording backend behind Host for each test. Host owns the backend, and the fixture keeps
// a plain pointer to script answers and read calls.
class HostTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto backend = std::make_unique<RecordingHostBackend>();
        // Taken before the move, which leaves the local pointer null.
        host = backend.get();
        Host::setBackend(std::move(backend));
    }
    void TearDown() override { Host::setBackend(nullptr); }

    RecordingHostBackend* host = nullptr;
};

TEST_F(HostTest, VoidCallsReachTheHostWithTheirSignatureAndArgument) {
    for (const auto& c : voidCases()) {
        // Calls of the previous row are dropped, so the count of one below holds for each row.
        host->clear();
        // Both captures live for one pass of the loop, so a row sees just its own events and log
        // lines.
        testsupport::TraceCapture trace;
        engine::LogCapture logs;
        EXPECT_TRUE(c.call()) << c.method;
        ASSERT_EQ(host->calls().size(), 1u) << c.method;
        const auto& call = host->calls()[0];
        EXPECT_EQ(call.cls, c.cls);
        EXPECT_EQ(call.method, c.method);
        EXPECT_EQ(call.sig, c.sig);
        EXPECT_EQ(call.args, std::vector<HostArg>{c.arg}) << c.method;
        // The log speaks up for misses; a call that finds its method leaves it empty.
        EXPECT_TRUE(logs.lines().empty()) << c.method;

        auto events = trace.of("host");
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0]["class"], c.cls);
        EXPECT_EQ(events[0]["method"], c.method);
        EXPECT_EQ(events[0]["sig"], c.sig);
        EXPECT_EQ(events[0]["found"], true);
        // The trace writes the argument in its own type, so an int row is compared as a number and
        // the others as text.
        if (const int* i = std::get_if<int>(&c.arg))
            EXPECT_EQ(events[0]["arg"], *i);
        else
            EXPECT_EQ(events[0]["arg"], std::get<std::string>(c.arg));
    }
}

TEST_F(HostTest, MissingVoidMethodsAreLoggedAndReportedAbsent) {
    for (const auto& c : voidCases()) {
        host->setMissing(c.method);
        testsupport::TraceCapture trace;
        engine::LogCapture logs;
        EXPECT_FALSE(c.call()) << c.method;
        // Comparing the whole list also proves that a miss logs one line and no more.
        EXPECT_EQ(logs.lines(), std::vector<std::string>{c.missLog}) << c.method;
        EXPECT_EQ(trace.of("host").at(0)["found"], false);
    }
}

TEST_F(HostTest, IntCallsReturnTheHostsAnswerOrTheirDefault) {
    for (const auto& c : intCases()) {
        // The answer differs from both fallbacks, 0 and 1, so a default cannot pass for the host's
        // reply.
        host->setIntAnswer(c.method, 20260101);
        testsupport::TraceCapture trace;
        EXPECT_EQ(c.call(), 20260101) << c.method;
        auto event = trace.of("host").at(0);
        EXPECT_EQ(event["class"], kSdk);
        EXPECT_EQ(event["sig"], "()I");
        EXPECT_EQ(event["result"], 20260101);
        // A call without parameters leaves the key out altogether.
        EXPECT_FALSE(event.contains("arg"));

        host->setMissing(c.method);
        engine::LogCapture logs;
        EXPECT_EQ(c.call(), c.fallback) << c.method;
        EXPECT_EQ(logs.lines(), std::vector<std::string>{c.missLog});
        // The trace was opened before the first call, so the miss is its second event, at index 1.
        EXPECT_EQ(trace.of("host").at(1)["found"], false);
    }
}

// Unlike the calls in the tables, a miss here returns false and logs nothing.
TEST_F(HostTest, BackButtonMissIsLeftToTheCallerToReport) {
    host->setMissing("backButtonClicked");
    engine::LogCapture logs;
    EXPECT_FALSE(Host::backButtonClicked());
    EXPECT_TRUE(logs.lines().empty());
}

TEST_F(HostTest, WithoutAnInstalledHostEveryMethodIsMissing) {
    // This replaces the recording backend, so the fixture's host pointer must not be used from
    // here on. Having no backend gives the same results as a missing method: false, or the call's
    // own fallback.
    Host::setBackend(nullptr);
    EXPECT_FALSE(Host::info(1));
    EXPECT_FALSE(Host::showApp("com.example.app"));
    EXPECT_EQ(Host::IsShowCommAgent(), 1);
    EXPECT_EQ(Host::getOpenday(), 0);
}

}  // namespace
