// Sanitizer settings built into every test program, so that running one
// directly behaves as under ctest. The sanitizer runtimes read these before main.

extern "C" {

const char* __lsan_default_options()
{
    return "suppressions=" FENCELINE_LSAN_SUPPRESSIONS ":print_suppressions=0";
}

const char* __ubsan_default_options()
{
    return "print_stacktrace=1:halt_on_error=1";
}

} // extern "C"
