// Linked into every test and fuzz program. The font library keeps its
// configuration until the process ends; that is not a leak of ours, so the
// leak checker is told to pass over it.
extern "C" __attribute__((used)) const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}
