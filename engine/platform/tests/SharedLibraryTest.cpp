/*
 * Exercises SharedLibrary against the real C library and against a library name that does not
 * exist, using LogCapture to check the exact failure lines.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/SharedLibrary.h"

namespace engine {
namespace {

TEST(SharedLibraryTest, FindsAFunctionByNameWithTheTypeOfItsPointer) {
    LogCapture logs;
    SharedLibrary c("libc.so.6", "test");
    ASSERT_TRUE(c.isOpen());
    size_t (*length)(const char*) = nullptr;
    ASSERT_TRUE(c.find("strlen", length));
    EXPECT_EQ(length("pond"), 4u);
    EXPECT_EQ(logs.lines(), std::vector<std::string>{});
}

TEST(SharedLibraryTest, AMissingFunctionIsLoggedOnceNamingTheLibrary) {
    SharedLibrary c("libc.so.6", "test");
    ASSERT_TRUE(c.isOpen());
    LogCapture logs;
    // Starts out non-null, so the null check below proves that a failed find() overwrites the
    // pointer.
    void (*missing)() = &std::abort;
    EXPECT_FALSE(c.find("lumafield_no_such_function", missing));
    EXPECT_EQ(missing, nullptr);
    EXPECT_EQ(logs.lines(),
              std::vector<std::string>{"test: libc.so.6 has no lumafield_no_such_function"});
}

TEST(SharedLibraryTest, AMissingLibraryIsNotOpenAndLoggedOnce) {
    LogCapture logs;
    SharedLibrary none("liblumafield-none.so.1", "test");
    EXPECT_FALSE(none.isOpen());
    ASSERT_EQ(logs.lines().size(), 1u);
    // Matches only up to the bracket, because the rest is SDL's own error text, which differs
    // between systems.
    EXPECT_TRUE(logs.contains("test: cannot load liblumafield-none.so.1 (")) << logs.lines()[0];
}

}  // namespace
}  // namespace engine
