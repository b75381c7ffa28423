// The program's frame started against a stand-in desktop server of the
// test's own, the handheld configured to reach it.
#pragma once

#include "../app/frame_fixture.h"
#include "server_test_support.h"

#include "server/wiring.h"

#include <memory>

namespace frame_test {

class FrameServerTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    if (HasFatalFailure()) return;
    WireServerLink(Services());
    server_ = std::make_unique<DeskServer>();
    ASSERT_NE(server_->port(), 0);
    UseServer(server_->port());
    gwes::test::SetModalTimeout(60000);
  }
  void TearDown() override {
    FrameTest::TearDown();
    server_.reset();
  }
  std::unique_ptr<DeskServer> server_;
};

}  // namespace frame_test
