// ThreadSanitizer reads these at start-up in a -DSUITE_TSAN=ON build (the function is unused otherwise).
// libcpp-httplib comes uninstrumented from Debian: its own locking is invisible to the sanitizer, so
// what it does while serving the tests' loopback requests is not checked.
extern "C" __attribute__((visibility("default"))) const char* __tsan_default_suppressions() {
    return "called_from_lib:libcpp-httplib.so.0.11\n";
}
