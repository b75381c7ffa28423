// Set-up for the inventory screens' tests: a device folder and a state object
// of the test's own, the window system, and this library's screens wired in.
#pragma once

#include "inventory/wiring.h"
#include "../support/screen_fixture.h"

#include <gtest/gtest.h>

namespace inventory_test {

class InventoryTest : public test_support::ScreenTest {
 protected:
  InventoryTest() : ScreenTest("bq-inventory", &WireInventoryScreens) {}
};

}  // namespace inventory_test
