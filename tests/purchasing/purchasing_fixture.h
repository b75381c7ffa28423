// Set-up for the purchasing screens' tests: a device folder and a state object
// of the test's own, the window system, and this library's screens wired in.
#pragma once

#include "purchasing/wiring.h"
#include "../support/screen_fixture.h"

#include <gtest/gtest.h>

namespace purchasing_test {

class PurchasingTest : public test_support::ScreenTest {
 protected:
  PurchasingTest() : ScreenTest("bq-purchasing", &WirePurchasingScreens) {}
};

}  // namespace purchasing_test
