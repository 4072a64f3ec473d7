// The record database's JSON rows, stored through SQLite and read back. The database stays
// open from run to run and is emptied before each: opening and creating it is the same for
// every input, and syncing each write to the disk was most of a run's time.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/base/Log.h"
#include "game/util/DBUtil.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setStderrLogging(false);
    DBUtil::setSaveDirectory(fuzz::scratchDir());
    DBUtil* db = DBUtil::sharedDBUtil();
    db->updateData("PRAGMA synchronous=OFF");
    db->updateData("PRAGMA journal_mode=MEMORY");
    db->updateData("PRAGMA locking_mode=EXCLUSIVE");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    DBUtil* db = DBUtil::sharedDBUtil();
    db->deleteData("delete from t_shige");
    db->syncShige(std::string(reinterpret_cast<const char*>(data), size));
    std::vector<std::unique_ptr<DBModel>> rows;
    db->getDataInfo("select cid,duration,title,url from t_shige", &rows);
    return 0;
}
