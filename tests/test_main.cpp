// Entry point of every test program: tests always run headless and in test
// mode (sockets keep to loopback, the shell opens nothing, boxes are
// scripted). CTest and ./test also set BQ_TEST_MODE in the environment, since
// static objects built before main already ask for test mode.
#include <cstdlib>

#include <gtest/gtest.h>

#include "wince/device.h"

int main(int argc, char** argv) {
  wince::SetTestMode(true);
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
