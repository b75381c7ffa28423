// The leak checker lists nothing it passed over: the campaign's figures are
// the last lines.
extern "C" __attribute__((used)) const char* __lsan_default_options() { return "print_suppressions=0"; }
