// Test driver failures as GoogleTest failures: a test program that includes
// this header reports every failure the driver sees (an unscripted modal
// dialog, a time-out) as a failure of the test that was running.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "gwes/testdriver.h"

namespace gwes::test {

inline void ReportFailuresToGoogleTest() {
  SetFailureHandler([](const std::string& what) { ADD_FAILURE() << "test driver: " << what; });
}

class GoogleTestReporting : public ::testing::Environment {
 public:
  void SetUp() override { ReportFailuresToGoogleTest(); }
};

inline const bool kGoogleTestReporting = (::testing::AddGlobalTestEnvironment(new GoogleTestReporting), true);

}  // namespace gwes::test
