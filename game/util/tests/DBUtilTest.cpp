/*
 * Exercises the shared SQLite wrapper against a real database file in a temporary directory. The
 * fixture sets the static save directory before a test first asks for the shared instance, because
 * that first request opens the file and creates the table. Rows then go in as a JSON list or as
 * raw SQL and come back as models, and a log capture shows what was counted, skipped or refused.
 * The shared instance outlives a test body, so teardown has to release it before the next test
 * picks another directory.
 */
#include "game/util/DBUtil.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "testsupport/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Rows = std::vector<std::unique_ptr<DBModel>>;

// The order by clause makes row indexes predictable, so the tests can check rows[0], rows[1] and
// so on by ascending cid.
const char* const kAllRows = "select cid,duration,title,url from t_shige order by cid";

// Takes a vector so that a one-row list stays a list (a braced json of one element would not).
std::string shigeJson(const std::vector<nlohmann::json>& rows) {
    nlohmann::json document;
    document["rows"] = rows;
    return document.dump();
}

nlohmann::json row(int cid, int duration, const std::string& title, const std::string& url) {
    return {{"cid", cid}, {"duration", duration}, {"title", title}, {"url", url}};
}

// Stderr logging is off while a test runs, since many tests provoke errors; LogCapture still
// receives the lines.
class DBUtilTest : public ::testing::Test {
protected:
    void SetUp() override {
        DBUtil::setSaveDirectory(directory_.string());
        engine::setStderrLogging(false);
    }

    void TearDown() override {
        // Purging comes first: the instance is let go while its directory still exists, as temp_
        // is removed only when the fixture is destroyed, after TearDown.
        DBUtil::purge();
        DBUtil::setSaveDirectory("");
        engine::setStderrLogging(true);
    }

    Rows readAll(DBUtil* db) {
        Rows rows;
        db->getDataInfo(kAllRows, &rows);
        return rows;
    }

    testsupport::TempDir temp_{"util_db"};
    // Must stay declared below temp_: members are initialised in declaration order, and this
    // initialiser reads temp_.
    fs::path directory_ = temp_.path();
};

TEST_F(DBUtilTest, SharedInstanceCreatesTheTableOnceInSaveDb) {
    // The capture has to exist before the first sharedDBUtil call, because the lines checked below
    // are logged while the instance is being created.
    engine::LogCapture log;
    DBUtil* db = DBUtil::sharedDBUtil();
    EXPECT_EQ(DBUtil::sharedDBUtil(), db);
    EXPECT_TRUE(log.contains("DBUtil._sharedDBUtil. "));
    EXPECT_TRUE(log.contains("fullPath : " + (directory_ / "save.db").string()));
    EXPECT_TRUE(fs::exists(directory_ / "save.db"));
    EXPECT_TRUE(db->tableIsExist("t_shige"));
    EXPECT_FALSE(db->tableIsExist("t_other"));

    db->insertData("insert into t_shige values (7, 3, 'a', 'b')");
    log.clear();
    // A second run of the create statement would fail with "already exists".
    db->initShiGeDb();
    EXPECT_EQ(db->resultCode(), SQLITE_OK);
    EXPECT_FALSE(log.contains("already exists"));
    // The row inserted above is still there, so the second initialisation neither dropped nor
    // replaced the table.
    EXPECT_EQ(db->getDataCount("select count(1) from t_shige"), 1);
}

TEST_F(DBUtilTest, TableNameIsAskedAboutLiterally) {
    DBUtil* db = DBUtil::sharedDBUtil();
    // Pasted unescaped between quotes, this name would close the string and add a condition that
    // is true for any row; the next one would add a result row of its own, holding 5. Both must
    // count as plain names of tables that don't exist.
    EXPECT_FALSE(db->tableIsExist("t_shige' or '1'='1"));
    EXPECT_FALSE(db->tableIsExist("x' union select 5 --"));
    // The opposite case: a table whose name really contains a quote must be found, and be gone
    // again after the drop.
    db->createTable("create table \"it's\" (a integer);", "it's");
    EXPECT_TRUE(db->tableIsExist("it's"));
    db->deleteTable("drop table \"it's\";", "it's");
    EXPECT_FALSE(db->tableIsExist("it's"));
    EXPECT_EQ(db->resultCode(), SQLITE_OK);
}

TEST_F(DBUtilTest, SyncStoresRowsVerbatimAndReadsThemBack) {
    // If the text were pasted into the insert statement, this title would end the string and drop
    // the table. It must come back unchanged, with the table still present.
    const std::string hostile = "x'); drop table t_shige; --";
    engine::LogCapture log;
    DBUtil* db = DBUtil::sharedDBUtil();
    db->syncShige(shigeJson({row(1, 30, "Fox's song", "http://a.example/it's?q='1'"),
                             row(2, 45, hostile, "u\"v"),
                             row(INT_MAX, INT_MIN, "\xE6\xA3\xAE \xF0\x9F\x90\x9F", "")}));
    EXPECT_TRUE(log.contains("count:3"));
    EXPECT_TRUE(log.contains("example end:"));
    EXPECT_TRUE(db->tableIsExist("t_shige"));

    Rows rows = readAll(db);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]->cid, 1);
    EXPECT_EQ(rows[0]->duration, 30);
    EXPECT_STREQ(rows[0]->title, "Fox's song");
    EXPECT_STREQ(rows[0]->url, "http://a.example/it's?q='1'");
    EXPECT_STREQ(rows[1]->title, hostile.c_str());
    EXPECT_STREQ(rows[1]->url, "u\"v");
    EXPECT_EQ(rows[2]->cid, INT_MAX);
    EXPECT_EQ(rows[2]->duration, INT_MIN);
    EXPECT_STREQ(rows[2]->title, "\xE6\xA3\xAE \xF0\x9F\x90\x9F");
    // These lines are written by the query in readAll, not by the sync. The star value is empty
    // because kAllRows selects only four columns.
    EXPECT_TRUE(log.contains("n_column:4"));
    EXPECT_TRUE(
        log.contains("id=1,duration=30,title=Fox's song,url=http://a.example/it's?q='1',star="));
}

TEST_F(DBUtilTest, DuplicateCidIsLoggedAndSkippedWhileTheLoopGoesOn) {
    engine::LogCapture log;
    DBUtil* db = DBUtil::sharedDBUtil();
    db->syncShige(
        shigeJson({row(5, 1, "first", "a"), row(5, 2, "again", "b"), row(6, 3, "after", "c")}));
    EXPECT_TRUE(log.contains("UNIQUE constraint failed"));
    // The count covers stored rows, not received ones: three came in and the second cid 5 was
    // refused, which leaves 2. The earlier row wins; a duplicate doesn't overwrite it.
    EXPECT_TRUE(log.contains("count:2"));
    Rows rows = readAll(db);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_STREQ(rows[0]->title, "first");
    EXPECT_STREQ(rows[1]->title, "after");
}

TEST_F(DBUtilTest, FailedStatementKeepsItsCodeAndText) {
    DBUtil* db = DBUtil::sharedDBUtil();
    db->insertData("insert into t_shige values (1, 1, 'a', 'b')");
    db->insertData("insert into t_shige values (1, 1, 'a', 'b')");
    EXPECT_EQ(db->resultCode(), SQLITE_CONSTRAINT);
    EXPECT_NE(db->errorMessage().find("UNIQUE"), std::string::npos);
    // A new failure replaces both the code and the text of the previous one, here the constraint
    // error from the repeated insert.
    db->updateData("update no_such_table set a = 1");
    EXPECT_EQ(db->resultCode(), SQLITE_ERROR);
    EXPECT_NE(db->errorMessage().find("no_such_table"), std::string::npos);
    // A later success clears the code; the text of the last failure stays for inspection.
    db->deleteData("delete from t_shige where cid = 1");
    EXPECT_EQ(db->resultCode(), SQLITE_OK);
    EXPECT_NE(db->errorMessage().find("no_such_table"), std::string::npos);
}

TEST_F(DBUtilTest, RowsThatAreEmptyMissingOrNotAListInsertNothing) {
    const char* inputs[] = {
        R"({"rows":[]})", R"({"other":[1]})", R"({"rows":{}})", R"({"rows":"x"})", "not json", "",
        "[1,2]"};
    DBUtil* db = DBUtil::sharedDBUtil();
    for (const char* input : inputs) {
        // A new capture for each input keeps the lines of one from counting in the checks of the
        // next.
        engine::LogCapture log;
        db->syncShige(input);
        EXPECT_FALSE(log.contains("insert:")) << input;
        EXPECT_FALSE(log.contains("count:")) << input;
        // The closing line is logged even when there is nothing to store, so it marks the end of
        // the call and says nothing about rows.
        EXPECT_TRUE(log.contains("example end:")) << input;
    }
    EXPECT_EQ(db->getDataCount("select count(1) from t_shige"), 0);
}

TEST_F(DBUtilTest, IncompleteRowIsSkippedAndTheOthersStored) {
    engine::LogCapture log;
    DBUtil* db = DBUtil::sharedDBUtil();
    // Five of the six entries must be refused: no url, a cid given as a string, a fractional
    // duration, a cid too large for an int (cut to 32 bits, 5000000000 would become 705032704),
    // and an entry that is not an object. Only the last has the right keys and types.
    db->syncShige(shigeJson({{{"cid", 1}, {"title", "no url"}, {"duration", 1}},
                             {{"cid", "2"}, {"title", "t"}, {"url", "u"}, {"duration", 1}},
                             {{"cid", 4}, {"title", "t"}, {"url", "u"}, {"duration", 1.5}},
                             {{"cid", 5000000000LL}, {"title", "t"}, {"url", "u"}, {"duration", 1}},
                             17,
                             row(3, 1, "whole", "u")}));
    EXPECT_TRUE(log.contains("count:1"));
    Rows rows = readAll(db);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->cid, 3);
}

// A list from outside may hold rows of any depth and size; the log of a skipped one must
// neither recurse through it nor copy all of it.
TEST_F(DBUtilTest, SkippedRowsAreLoggedInAShortForm) {
    std::string deep = std::string(200000, '[') + std::string(200000, ']');
    std::string huge = "{\"title\": \"" + std::string(1 << 20, 'x') + "\"}";
    std::string whole = row(3, 1, "whole", "u").dump();
    // The list is joined as text, so the test never has to build or dump the deeply nested value
    // as a json object itself.
    std::string list = "{\"rows\": [" + deep + ", " + huge + ", " + whole + "]}";
    engine::LogCapture log;
    DBUtil* db = DBUtil::sharedDBUtil();
    db->syncShige(list);
    int skipped = 0;
    for (const auto& line : log.lines()) {
        if (line.find("skipped a row") == std::string::npos) continue;
        ++skipped;
        // The second entry alone holds a title of 1048576 bytes, so a line under 400 bytes can
        // carry only a small part of it.
        EXPECT_LT(line.size(), 400u);
    }
    EXPECT_EQ(skipped, 2);
    Rows rows = readAll(db);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->cid, 3);
}

TEST_F(DBUtilTest, CountIsZeroWithoutRowsAndTheLastRowWins) {
    DBUtil* db = DBUtil::sharedDBUtil();
    EXPECT_EQ(db->getDataCount("select cid from t_shige"), 0);
    db->insertData("insert into t_shige values (4, 1, 'a', 'b'), (9, 1, 'c', 'd')");
    // With several rows the result is taken from the final one: 4 is read first, then 9 replaces
    // it. The ordering clause makes that outcome certain.
    EXPECT_EQ(db->getDataCount("select cid from t_shige order by cid"), 9);
    EXPECT_EQ(db->getDataCount("select cid from t_shige where cid < 0"), 0);
    // A null value reads as 0, just like a query that yields no row, so callers can't tell the two
    // apart.
    EXPECT_EQ(db->getDataCount("select null"), 0);
}

TEST_F(DBUtilTest, OverLongTextIsCutToTheModelFields) {
    // The two-byte character takes bytes 254 and 255 while the title holds 254, so the cut moves
    // back to 253 and drops the whole character.
    const std::string title = std::string(253, 't') + "\xC3\xA9" + std::string(100, 'z');
    const std::string url(400, 'u');
    DBUtil* db = DBUtil::sharedDBUtil();
    db->syncShige(shigeJson({row(1, 2, title, url)}));
    Rows rows = readAll(db);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(std::string(rows[0]->title), std::string(253, 't'));
    EXPECT_EQ(std::string(rows[0]->url), std::string(256, 'u'));
    EXPECT_EQ(rows[0]->cid, 1);
    EXPECT_EQ(rows[0]->duration, 2);
}

TEST_F(DBUtilTest, RowLogPrintsEmptyTextForColumnsNotSelectedOrNull) {
    DBUtil* db = DBUtil::sharedDBUtil();
    db->insertData("insert into t_shige values (8, null, null, 'w')");
    engine::LogCapture log;
    Rows rows;
    db->getDataInfo("select cid from t_shige", &rows);
    EXPECT_TRUE(log.contains("n_column:1"));
    EXPECT_TRUE(log.contains("id=8,duration=,title=,url=,star="));
    // The query appends to the vector without clearing it: rows[0] is still from the first call
    // and rows[1] comes from this one. The fifth column is a bare literal and is logged as star,
    // so columns are matched by position.
    db->getDataInfo("select cid,duration,title,url,'5' from t_shige", &rows);
    EXPECT_TRUE(log.contains("id=8,duration=,title=,url=w,star=5"));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->cid, 8);
    EXPECT_STREQ(rows[0]->url, "");
    // A null number arrives in the model as 0, although the log prints it as empty text.
    EXPECT_EQ(rows[1]->duration, 0);
    EXPECT_STREQ(rows[1]->url, "w");

    log.clear();
    // Without a vector to fill, the call returns without logging a column count.
    db->getDataInfo(kAllRows, nullptr);
    EXPECT_FALSE(log.contains("n_column"));
}

TEST_F(DBUtilTest, PurgeThenReopenKeepsTheRows) {
    DBUtil::sharedDBUtil()->syncShige(shigeJson({row(1, 1, "kept", "u")}));
    DBUtil::purge();
    DBUtil::purge();  // nothing left to release
    // The save directory hasn't changed, so this opens the same save.db and finds the row stored
    // before the purge.
    DBUtil* db = DBUtil::sharedDBUtil();
    Rows rows = readAll(db);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_STREQ(rows[0]->title, "kept");
}

TEST_F(DBUtilTest, ReleasingTheSharedInstanceElsewhereLeavesNoDanglingPointer) {
    DBUtil* first = DBUtil::sharedDBUtil();
    first->release();  // its last reference: the destructor forgets the shared instance
    // From here on first must not be used. The new object may even get the same address, so
    // comparing the two pointers would prove nothing.
    DBUtil* second = DBUtil::sharedDBUtil();
    EXPECT_TRUE(second->tableIsExist("t_shige"));
    DBUtil::purge();
}

TEST_F(DBUtilTest, WithoutAnOpenDatabaseEveryStatementFailsQuietly) {
    fs::path missing = directory_ / "no" / "such" / "dir";
    // Has to happen before the first sharedDBUtil call, which is what opens the file. SQLite
    // creates a missing file but not missing directories, so the open fails.
    DBUtil::setSaveDirectory(missing.string());
    engine::LogCapture log;
    DBUtil* db = DBUtil::sharedDBUtil();
    EXPECT_EQ(db->resultCode(), SQLITE_MISUSE);  // the create statement found no database
    EXPECT_TRUE(log.contains("(14)"));           // SQLITE_CANTOPEN from the open itself
    EXPECT_FALSE(db->tableIsExist("t_shige"));
    db->syncShige(shigeJson({row(1, 1, "a", "b")}));
    EXPECT_EQ(db->getDataCount("select 3"), 0);
    Rows rows;
    db->getDataInfo(kAllRows, &rows);
    EXPECT_TRUE(rows.empty());
    EXPECT_EQ(db->resultCode(), SQLITE_MISUSE);
    EXPECT_EQ(db->errorMessage(), "no database is open");
    EXPECT_TRUE(log.contains("example end:"));
    EXPECT_FALSE(fs::exists(missing));
}

TEST_F(DBUtilTest, CloseThenStatementsFailUntilReopened) {
    DBUtil* db = DBUtil::sharedDBUtil();
    db->closeDB();
    // Closing twice is allowed, and the instance itself stays usable.
    db->closeDB();
    db->insertData("insert into t_shige values (1, 1, 'a', 'b')");
    EXPECT_EQ(db->resultCode(), SQLITE_MISUSE);
    db->initShiGeDb();
    // Zero shows that initShiGeDb opened the database again and that the insert made while it was
    // closed was lost, not queued.
    EXPECT_EQ(db->getDataCount("select count(1) from t_shige"), 0);
    EXPECT_EQ(db->resultCode(), SQLITE_OK);
}

TEST(DBUtilToString, FormatsDecimal) {
    EXPECT_EQ(DBUtil::to_string(0), "0");
    EXPECT_EQ(DBUtil::to_string(-42), "-42");
    EXPECT_EQ(DBUtil::to_string(INT_MAX), "2147483647");
    // The extreme case for a conversion that strips the sign first: 2147483648 doesn't fit in an
    // int.
    EXPECT_EQ(DBUtil::to_string(INT_MIN), "-2147483648");
}

}  // namespace
