/*
 * Checks that runProcess passes arguments on unchanged and that its result reports programs that
 * fail or do not exist.
 */
#include "tools/assetc/Process.h"

#include <gtest/gtest.h>

namespace assetc {
namespace {

TEST(ProcessTest, PassesArgumentsLiterallyWithoutAShell) {
    // printf repeats its format for each remaining argument, so a bar closes each one.
    ProcessResult r = runProcess({"printf", "%s|", "a b; echo injected", "$(id)"});
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.out, "a b; echo injected|$(id)|");
}

TEST(ProcessTest, ReportsExitCodesStderrAndMissingPrograms) {
    ProcessResult failed = runProcess({"ls", "/no/such/path/here"});
    EXPECT_TRUE(failed.started);
    EXPECT_NE(failed.exitCode, 0);
    EXPECT_FALSE(failed.err.empty());

    ProcessResult missing = runProcess({"assetc-no-such-program"});
    EXPECT_FALSE(missing.ok());
}

}  // namespace
}  // namespace assetc
