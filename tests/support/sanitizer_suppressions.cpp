// Linked into every test and fuzz program. The font library keeps its
// configuration until the process ends; that is not a leak of ours, so the
// leak checker is told to pass over it.
extern "C" __attribute__((used)) const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}

// This compiler's runtime takes a dynamic thread-local block that happens to
// start at one page offset for an old C library's block header and reads
// the words before it; the leak check's tracer then dies at exit, after a
// test that passed, as soon as the heap's layout shifts. This C library has
// no such header, so the hook is left off. ASAN_OPTIONS still override it.
extern "C" __attribute__((used)) const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
