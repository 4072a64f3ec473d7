#include "game/util/DBUtil.h"

#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/base/Log.h"

namespace {

DBUtil* sharedInstance = nullptr;

std::string& saveDirectoryValue() {
    static std::string directory;
    return directory;
}

// A column the callback was handed as NULL, or one the statement did not select, reads as
// empty text, so a short or sparse row never dereferences a missing value.
const char* columnText(int columns, char** values, int index) {
    if (index >= columns || values == nullptr || values[index] == nullptr) return "";
    return values[index];
}

// Reads like atoi, but a value beyond the int range is clamped instead of being undefined.
int columnInt(int columns, char** values, int index) {
    long long value = std::strtoll(columnText(columns, values, index), nullptr, 10);
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// Frees a prepared statement however the function that made it returns.
struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

bool isInt32(const nlohmann::json& value) {
    if (value.is_number_unsigned()) return value.get<uint64_t>() <= INT_MAX;
    if (!value.is_number_integer()) return false;
    int64_t number = value.get<int64_t>();
    return number >= INT_MIN && number <= INT_MAX;
}

// A row is stored only when it has all four fields and its numbers fit the model's ints;
// anything else in the list is skipped so that one bad entry does not stop the rest.
bool isCompleteShigeRow(const nlohmann::json& row) {
    if (!row.is_object()) return false;
    auto has = [&row](const char* name, bool (*kind)(const nlohmann::json&)) {
        auto field = row.find(name);
        return field != row.end() && kind(*field);
    };
    auto isString = [](const nlohmann::json& value) { return value.is_string(); };
    return has("title", isString) && has("url", isString) && has("cid", isInt32) &&
           has("duration", isInt32);
}

// The skipped-row log line shows this much of a row at most; a row from outside can be any
// size and any depth.
constexpr size_t kLoggedRowChars = 200;
constexpr int kLoggedRowDepth = 16;

// Walked with a stack of its own: a row nested thousands deep must not exhaust the real one.
bool nestedDeeperThan(const nlohmann::json& value, int limit) {
    std::vector<std::pair<const nlohmann::json*, int>> pending{{&value, 0}};
    while (!pending.empty()) {
        auto [node, depth] = pending.back();
        pending.pop_back();
        if (!node->is_structured()) continue;
        if (depth >= limit) return true;
        for (const auto& child : *node) pending.emplace_back(&child, depth + 1);
    }
    return false;
}

// What the log shows of a skipped row. Serialising recurses, so deep rows are only named.
std::string shortForm(const nlohmann::json& row) {
    if (nestedDeeperThan(row, kLoggedRowDepth)) return "(a value nested too deep to show)";
    std::string text = row.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (text.size() > kLoggedRowChars) text = text.substr(0, kLoggedRowChars) + "...";
    return text;
}

const char* const kInsertShige =
    "insert into t_shige (cid,duration,title,url) values (?1,?2,?3,?4)";

}  // namespace

DBUtil* DBUtil::sharedDBUtil() {
    engine::log("DBUtil._sharedDBUtil. ");
    if (sharedInstance == nullptr) {
        sharedInstance = new DBUtil();
        sharedInstance->initShiGeDb();
    }
    return sharedInstance;
}

void DBUtil::purge() {
    // Forget the instance before releasing it, so the destructor finds nothing to clear.
    DBUtil* instance = sharedInstance;
    sharedInstance = nullptr;
    if (instance != nullptr) instance->release();
}

void DBUtil::setSaveDirectory(const std::string& directory) {
    std::string& value = saveDirectoryValue();
    value = directory;
    if (!value.empty() && value.back() != '/') value += '/';
}

const std::string& DBUtil::saveDirectory() { return saveDirectoryValue(); }

DBUtil::~DBUtil() {
    if (sharedInstance == this) sharedInstance = nullptr;
    closeDB();
}

void DBUtil::initShiGeDb() {
    std::string path = saveDirectory() + "save.db";
    engine::log("fullPath : %s", path.c_str());
    initDB(path.c_str());
    createTable(std::string("create table ") + kShigeTable +
                    " (cid integer primary key  ,duration integer,title  text,url  text );",
                kShigeTable);
}

void DBUtil::initDB(const char* path) {
    // The store is opened again on every sync; drop the old connection instead of leaking it.
    closeDB();
    int code = sqlite3_open(path, &db_);
    resultCode_ = code;
    if (code != SQLITE_OK) {
        // SQLite hands back a handle even when opening fails; it carries the error text and
        // must still be closed.
        const char* message = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
        recordFailure(code, message, std::string("open ") + path);
        closeDB();
    }
}

void DBUtil::closeDB() {
    if (db_ == nullptr) return;
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

bool DBUtil::tableIsExist(const std::string& name) {
    if (db_ == nullptr) return false;
    // The name is bound, never spliced, so a name holding quotes asks only about itself.
    const char* sql = "select count(type) from sqlite_master where type='table' and name = ?1";
    sqlite3_stmt* raw = nullptr;
    resultCode_ = sqlite3_prepare_v2(db_, sql, -1, &raw, nullptr);
    Statement statement(raw);
    if (resultCode_ != SQLITE_OK) {
        recordFailure(resultCode_, sqlite3_errmsg(db_), sql);
        return false;
    }
    sqlite3_bind_text(raw, 1, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
    int step = sqlite3_step(raw);
    if (step != SQLITE_ROW) {
        resultCode_ = step;
        recordFailure(step, sqlite3_errmsg(db_), sql);
        return false;
    }
    resultCode_ = SQLITE_OK;
    return sqlite3_column_int64(raw, 0) > 0;
}

void DBUtil::createTable(const std::string& sql, const std::string& name) {
    if (!tableIsExist(name)) execute(sql, nullptr, nullptr);
}

void DBUtil::deleteTable(const std::string& sql, const std::string& name) {
    if (tableIsExist(name)) execute(sql, nullptr, nullptr);
}

void DBUtil::insertData(const std::string& sql) { execute(sql, nullptr, nullptr); }

void DBUtil::deleteData(const std::string& sql) { execute(sql, nullptr, nullptr); }

void DBUtil::updateData(const std::string& sql) { execute(sql, nullptr, nullptr); }

int DBUtil::getDataCount(const std::string& sql) {
    int count = 0;
    execute(sql, loadRecordCount, &count);
    return count;
}

void DBUtil::getDataInfo(const std::string& sql, std::vector<std::unique_ptr<DBModel>>* out) {
    if (out == nullptr) {
        engine::log("getDataInfo: no list to fill, statement not run: %s", sql.c_str());
        return;
    }
    execute(sql, loadRecord, out);
}

void DBUtil::syncShige(const std::string& json) {
    initShiGeDb();
    nlohmann::json document = nlohmann::json::parse(json, nullptr, false);
    if (document.is_discarded()) engine::log("syncShige: the list is not valid JSON");
    const nlohmann::json* rows = nullptr;
    if (document.is_object() && document.contains("rows")) rows = &document["rows"];
    if (rows != nullptr && rows->is_array() && !rows->empty()) {
        insertShigeRows(*rows);
        int count = getDataCount(std::string("select count(1) from ") + kShigeTable);
        engine::log("count:%i", count);
    }
    engine::log("example end:");
}

std::string DBUtil::to_string(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%i", value);
    return text;
}

void DBUtil::insertShigeRows(const nlohmann::json& rows) {
    if (db_ == nullptr) {
        recordFailure(SQLITE_MISUSE, "no database is open", kInsertShige);
        return;
    }
    sqlite3_stmt* raw = nullptr;
    resultCode_ = sqlite3_prepare_v2(db_, kInsertShige, -1, &raw, nullptr);
    Statement statement(raw);
    if (resultCode_ != SQLITE_OK) {
        recordFailure(resultCode_, sqlite3_errmsg(db_), kInsertShige);
        return;
    }
    for (const nlohmann::json& row : rows) {
        if (!isCompleteShigeRow(row)) {
            engine::log("syncShige: skipped a row without title, url, cid and duration: %s",
                        shortForm(row).c_str());
            continue;
        }
        const std::string& title = row["title"].get_ref<const std::string&>();
        const std::string& url = row["url"].get_ref<const std::string&>();
        sqlite3_bind_int64(raw, 1, row["cid"].get<int64_t>());
        sqlite3_bind_int64(raw, 2, row["duration"].get<int64_t>());
        sqlite3_bind_text(raw, 3, title.data(), static_cast<int>(title.size()), SQLITE_STATIC);
        sqlite3_bind_text(raw, 4, url.data(), static_cast<int>(url.size()), SQLITE_STATIC);
        engine::log("insert:%s", kInsertShige);
        int step = sqlite3_step(raw);
        resultCode_ = step == SQLITE_DONE ? SQLITE_OK : step;
        if (step != SQLITE_DONE) recordFailure(step, sqlite3_errmsg(db_), kInsertShige);
        sqlite3_reset(raw);
        sqlite3_clear_bindings(raw);
    }
}

void DBUtil::execute(const std::string& sql, RowCallback callback, void* context) {
    if (db_ == nullptr) {
        recordFailure(SQLITE_MISUSE, "no database is open", sql);
        return;
    }
    char* message = nullptr;
    int code = sqlite3_exec(db_, sql.c_str(), callback, context, &message);
    resultCode_ = code;
    if (code != SQLITE_OK) recordFailure(code, message != nullptr ? message : "", sql);
    sqlite3_free(message);
}

void DBUtil::recordFailure(int code, const char* message, const std::string& sql) {
    resultCode_ = code;
    errorMessage_ = message;
    engine::log("sqlite failed (%d): %s; statement: %s", code, message, sql.c_str());
}

int DBUtil::loadRecordCount(void* context, int columns, char** values, char** names) {
    *static_cast<int*>(context) = columnInt(columns, values, 0);
    return 0;
}

int DBUtil::loadRecord(void* context, int columns, char** values, char** names) {
    engine::log("n_column:%d", columns);
    auto model = std::make_unique<DBModel>();
    model->cid = columnInt(columns, values, 0);
    model->duration = columnInt(columns, values, 1);
    model->setTitle(columnText(columns, values, 2));
    model->setUrl(columnText(columns, values, 3));
    static_cast<std::vector<std::unique_ptr<DBModel>>*>(context)->push_back(std::move(model));
    engine::log("id=%s,duration=%s,title=%s,url=%s,star=%s", columnText(columns, values, 0),
                columnText(columns, values, 1), columnText(columns, values, 2),
                columnText(columns, values, 3), columnText(columns, values, 4));
    return 0;
}
