// The record database's JSON rows, stored through SQLite and read back. The database file
// stays from run to run and is emptied before each: creating it anew is the same for every
// input and was most of a run's time.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/base/Log.h"
#include "game/util/DBUtil.h"

// SQLite allocates and frees page buffers by the hundred on every sync: recording a stack for
// each and filling each with a pattern was a quarter of a run. Overflows, uses after free and
// leaks are caught all the same; a replay with ASAN_OPTIONS=malloc_context_size=30 shows the
// full stacks.
extern "C" const char* __asan_default_options() {
    return "malloc_context_size=0:max_malloc_fill_size=0";
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setStderrLogging(false);
    DBUtil::setSaveDirectory(fuzz::scratchDir());
    DBUtil::sharedDBUtil();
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
