// The font library keeps its configuration until the process ends; that is
// not a leak of ours.
extern "C" __attribute__((weak)) const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
