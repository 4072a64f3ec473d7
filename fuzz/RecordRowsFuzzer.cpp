// The record database's JSON rows, stored through SQLite and read back.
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
    // The database is kept in the scratch folder, so emptying that folder before each input also
    // clears the files stored there.
    DBUtil::setSaveDirectory(fuzz::scratchDir());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::emptyScratch();
    DBUtil* db = DBUtil::sharedDBUtil();
    // Passing the size keeps zero bytes inside the input; a plain C string would end at the first
    // one.
    db->syncShige(std::string(reinterpret_cast<const char*>(data), size));
    std::vector<std::unique_ptr<DBModel>> rows;
    db->getDataInfo("select cid,duration,title,url from t_shige", &rows);
    DBUtil::purge();
    return 0;
}
