/*
 * Checks which languages engine::preferredLanguages() derives from the process environment. One
 * table-driven test feeds it a set of variables per case and compares the ordered list that comes
 * back. A guard object saves the real values before the first case and restores them when the test
 * ends, since the environment is shared by the whole process.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "engine/platform/Locale.h"

namespace {

const char* const kVariables[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

// Sets exactly the given locale variables for one case, and puts the real ones back after.
class LocaleEnvironment {
public:
    LocaleEnvironment() {
        // An unset variable gets no entry, while one set to an empty string is saved as empty, so
        // the destructor can tell the two apart.
        for (const char* name : kVariables)
            if (const char* value = std::getenv(name)) saved_[name] = value;
    }
    ~LocaleEnvironment() {
        for (const char* name : kVariables) {
            auto it = saved_.find(name);
            if (it == saved_.end())
                unsetenv(name);
            else
                setenv(name, it->second.c_str(), 1);
        }
    }
    void set(const std::map<std::string, std::string>& values) {
        // Clearing all four first keeps one case from leaking into the next: a leftover LC_ALL
        // would outrank the LANG of a later case.
        for (const char* name : kVariables) unsetenv(name);
        for (const auto& [name, value] : values) setenv(name.c_str(), value.c_str(), 1);
    }

private:
    std::map<std::string, std::string> saved_;
};

TEST(LocaleTest, EachVariableSpeaksInGettextsOrder) {
    struct Case {
        const char* what;
        std::map<std::string, std::string> environment;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"nothing set", {}, {}},
        {"LANG", {{"LANG", "de_DE.UTF-8"}}, {"de"}},
        {"LC_MESSAGES over LANG",
         {{"LC_MESSAGES", "fr_FR.UTF-8"}, {"LANG", "de_DE.UTF-8"}},
         {"fr"}},
        {"LC_ALL over LC_MESSAGES",
         {{"LC_ALL", "es_ES.UTF-8"}, {"LC_MESSAGES", "fr_FR.UTF-8"}, {"LANG", "de_DE.UTF-8"}},
         {"es"}},
        {"LANGUAGE's list before the locale",
         {{"LANGUAGE", "fr_CA:de"}, {"LANG", "es_ES.UTF-8"}},
         {"fr", "de", "es"}},
        {"LANGUAGE alone", {{"LANGUAGE", "es"}}, {"es"}},
        {"a C locale ignores LANGUAGE", {{"LANGUAGE", "de"}, {"LC_ALL", "C.UTF-8"}}, {}},
        {"no repeats, empty entries skipped",
         {{"LANGUAGE", "de_AT::de_CH"}, {"LANG", "de_DE.UTF-8"}},
         {"de"}},
    };
    LocaleEnvironment environment;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The language list is asked for again after each change, so the answer has to follow the
        // current environment.
        environment.set(c.environment);
        EXPECT_EQ(engine::preferredLanguages(), c.expected);
    }
}

}  // namespace
