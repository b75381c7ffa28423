#include <gtest/gtest.h>

#include "wince/wince.h"

namespace {

struct Counted : wince::KernelObject {
  explicit Counted(int* alive) : alive_(alive) { ++*alive_; }
  ~Counted() override { --*alive_; }
  int* alive_;
};

TEST(Handles, CloseReleasesOnceAndRefusesStaleHandles) {
  int alive = 0;
  HANDLE h = wince::RegisterHandle(new Counted(&alive));
  ASSERT_NE(h, nullptr);
  EXPECT_NE(wince::LookupHandleAs<Counted>(h), nullptr);
  EXPECT_TRUE(CloseHandle(h));
  EXPECT_EQ(alive, 0);
  EXPECT_EQ(wince::LookupHandle(h), nullptr);
  EXPECT_FALSE(CloseHandle(h));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

}  // namespace
