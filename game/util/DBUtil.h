#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/base/Ref.h"
#include "game/util/DBModel.h"

struct sqlite3;

// A small record store over SQLite: one table of titled links, t_shige, in "save.db" in the
// writable directory. Failed statements are logged and leave their result code and error text
// in the object; nothing is thrown and nothing is retried.
class DBUtil : public engine::Ref {
public:
    static constexpr const char* kShigeTable = "t_shige";

    // The process-wide instance, created (and its table prepared) on first use.
    static DBUtil* sharedDBUtil();
    // Drops the shared instance; the next sharedDBUtil() opens the database afresh.
    static void purge();

    // The directory that holds save.db, with its trailing separator. The game state store
    // sets it to its save path at start-up; tests point it at a temporary directory. Until it
    // is set, save.db lives in the working directory.
    static void setSaveDirectory(const std::string& directory);
    static const std::string& saveDirectory();

    DBUtil() = default;
    ~DBUtil() override;

    void initShiGeDb();
    void initDB(const char* path);
    void closeDB();

    bool tableIsExist(const std::string& name);
    void createTable(const std::string& sql, const std::string& name);
    void deleteTable(const std::string& sql, const std::string& name);

    void insertData(const std::string& sql);
    void deleteData(const std::string& sql);
    void updateData(const std::string& sql);
    int getDataCount(const std::string& sql);
    // Appends one model per row to out, which owns them.
    void getDataInfo(const std::string& sql, std::vector<std::unique_ptr<DBModel>>* out);

    // Fills t_shige from a JSON object whose "rows" list holds {title, url, cid, duration}.
    void syncShige(const std::string& json);

    static std::string to_string(int value);

    // The result code of the last statement and the error text of the last failed one.
    int resultCode() const { return resultCode_; }
    const std::string& errorMessage() const { return errorMessage_; }

private:
    using RowCallback = int (*)(void* context, int columns, char** values, char** names);

    void execute(const std::string& sql, RowCallback callback, void* context);
    void recordFailure(int code, const char* message, const std::string& sql);
    void insertShigeRows(const nlohmann::json& rows);

    static int loadRecordCount(void* context, int columns, char** values, char** names);
    static int loadRecord(void* context, int columns, char** values, char** names);

    sqlite3* db_ = nullptr;
    int resultCode_ = 0;
    std::string errorMessage_;
};
