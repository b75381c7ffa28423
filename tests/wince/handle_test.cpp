/*
 * Checks that a handle leads to its kernel object until it is closed and is refused afterwards,
 * also across threads. Tests register a new object, look it up and release it with CloseHandle,
 * while a counter changed by constructor and destructor shows when the object dies. Typed lookups
 * further check that the requested type must match the object's own type or a base.
 */
#include <gtest/gtest.h>

#include <latch>
#include <thread>

#include "wince/wince.h"

namespace {

// The counter is borrowed, so it must outlive the object, whose destructor writes to it.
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

// A thread that found a handle is refused it once another thread closes it.
TEST(Handles, AHandleClosedByAnotherThreadIsStaleToTheOneThatFoundIt) {
  int alive = 0;
  HANDLE h = wince::RegisterHandle(new Counted(&alive));
  // The two latches fix the order: first lookup, close, second lookup.
  std::latch found(1), closed(1);
  wince::KernelObject* before = nullptr;
  // Starts non-null, so a null at the end can only come from the second lookup.
  wince::KernelObject* after = static_cast<wince::KernelObject*>(h);
  std::thread finder([&] {
    before = wince::LookupHandle(h);
    found.count_down();
    closed.wait();
    after = wince::LookupHandle(h);
  });
  found.wait();
  EXPECT_TRUE(CloseHandle(h));
  closed.count_down();
  finder.join();
  // Only the address is compared; the object is already destroyed here and must not be
  // dereferenced.
  EXPECT_EQ(before, h);
  EXPECT_EQ(after, nullptr);
  EXPECT_EQ(alive, 0);
}

struct Sealed final : wince::KernelObject {};
struct OtherSealed final : wince::KernelObject {};
struct Open : wince::KernelObject {};
struct FromOpen : Open {};

// A handle is found as its own type or a base of it, never as another kind.
TEST(Handles, LookupRefusesAHandleOfAnotherKind) {
  HANDLE sealed = wince::RegisterHandle(new Sealed);
  HANDLE derived = wince::RegisterHandle(new FromOpen);
  EXPECT_NE(wince::LookupHandleAs<Sealed>(sealed), nullptr);
  EXPECT_EQ(wince::LookupHandleAs<OtherSealed>(sealed), nullptr);
  EXPECT_EQ(wince::LookupHandleAs<Open>(sealed), nullptr);
  EXPECT_NE(wince::LookupHandleAs<Open>(derived), nullptr);
  EXPECT_EQ(wince::LookupHandleAs<Sealed>(derived), nullptr);
  EXPECT_TRUE(CloseHandle(sealed));
  EXPECT_TRUE(CloseHandle(derived));
}

}  // namespace
