// Linked into the test binaries that open OpenGL. Under the address sanitizer, the driver
// (Mesa's llvmpipe) leaves allocations it never frees and unloads its modules before the leak
// check, so their stacks cannot be named in a suppression: leak checking is off in these
// binaries only; every other sanitizer check stays on.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
