// Sanitizer settings built into every test program, so that running one
// directly behaves as under ctest. The sanitizer runtimes read these before main.

extern "C" {

// A pointer to a local that outlived its function is reported, not read.
const char* __asan_default_options()
{
    return "detect_stack_use_after_return=1";
}

const char* __lsan_default_options()
{
    return "suppressions=" FENCELINE_LSAN_SUPPRESSIONS ":print_suppressions=0";
}

const char* __ubsan_default_options()
{
    return "print_stacktrace=1:halt_on_error=1";
}

}  // extern "C"
