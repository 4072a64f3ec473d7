#pragma once

namespace engine {

// Makes what was just written into the writable directory outlast the process. The settings
// store calls it after every write. A desktop's disk already keeps it (the store syncs its
// file itself); the browser keeps the directory in memory and copies it into the page's
// IndexedDB here.
void persistWritableDirectory();

}  // namespace engine
