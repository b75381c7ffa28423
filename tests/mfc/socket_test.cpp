// The framework's socket start-up.
#include <gtest/gtest.h>

#include "mfc/socket.h"

// Starts Winsock 1.1 with and without a data block, then balances both starts.
TEST(AfxSocketInit, StartsVersionOneOne) {
  WSADATA data = {};
  ASSERT_TRUE(AfxSocketInit(&data));
  EXPECT_EQ(data.wVersion, MAKEWORD(1, 1));
  EXPECT_TRUE(AfxSocketInit());
  WSACleanup();
  WSACleanup();
}
