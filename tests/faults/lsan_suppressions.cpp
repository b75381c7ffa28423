// The font library that the progress dialog's window brings in keeps its
// configuration until the process ends; that is not a leak of ours, so the
// leak checker is told to pass over it, and not to list what it passed
// over: the campaign's figures are the last lines.
extern "C" __attribute__((used)) const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}
extern "C" __attribute__((used)) const char* __lsan_default_options() { return "print_suppressions=0"; }
