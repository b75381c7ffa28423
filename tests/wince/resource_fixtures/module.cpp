// A shared library with resources of its own, for the tests that look
// resources up by module.
extern "C" __attribute__((visibility("default"))) const void* ResourceModuleAddress() {
  static const int marker = 0;
  return &marker;
}
