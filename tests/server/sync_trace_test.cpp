// The roads of a synchronisation through the trace channels: the runner's
// tasks, the progress dialog, the worker's posts to it and the rows written,
// and never a value of a row.
#include "server_test_support.h"

#include "server/logon.h"
#include "server/sync_jobs.h"
#include "server/sync_progress_dlg.h"
#include "wince/trace.h"

#include <cstdlib>

namespace {

class SyncTraceTest : public SharedServerTest {
 protected:
  void TearDown() override {
    unsetenv("BQ_TRACE");
    wince::ReadTraceSetting();
    SharedServerTest::TearDown();
  }
};

TEST_F(SyncTraceTest, ACustomerDownloadTracesItsTaskDialogPostsAndRows) {
  SetLogOnIdentity(u"1001", u"counter");
  ASSERT_TRUE(EnsureLoggedOn(*app_, TRUE));
  setenv("BQ_TRACE", "sync,dialog,queue,dbase", 1);
  wince::ReadTraceSetting();
  testing::internal::CaptureStderr();
  CDownloadProgressDlg dlg;
  SyncDownloadCustomers(*app_, &dlg);
  const int result = dlg.Run();
  const std::string trace = testing::internal::GetCapturedStderr();
  ASSERT_EQ(result, 1) << trace;

  const std::string customers = "kind " + std::to_string(SYNC_CUSTOMERS) + " (list, command 37) \"";
  const std::vector<std::string> lines = {"[sync] queued " + customers,
                                          "[sync] ran " + customers,
                                          "\": result 1\n",
                                          "[dialog] template ",
                                          ": WM_INITDIALOG",
                                          ": modal loop in, depth ",
                                          ": end with ",
                                          ": modal loop out with ",
                                          "[queue] post ",
                                          " from thread ",
                                          "[dbase] add row to \"",
                                          "[dbase] open \""};
  for (const std::string& line : lines) EXPECT_NE(trace.find(line), std::string::npos) << line << "\n" << trace;
  // Names and amounts of the rows stay out of it.
  for (const char* value : {"Beacon Bakery", "Quay Road", "555-0141", "120.50"})
    EXPECT_EQ(trace.find(value), std::string::npos) << value;
  TakeBoxes();
}

}  // namespace
