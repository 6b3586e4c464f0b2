// ThreadSanitizer reads these at start-up in a -DSUITE_TSAN=ON build (the function is unused otherwise).
// libcpp-httplib comes uninstrumented from Debian: its own locking is invisible to the sanitizer, so
// the memory calls it makes while serving the tests' loopback requests are not checked.
extern "C" const char* __tsan_default_suppressions() { return "called_from_lib:libcpp-httplib.so.0.11\nrace:libcpp-httplib.so.0.11\n"; }
