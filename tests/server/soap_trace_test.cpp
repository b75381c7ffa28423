// The SOAP link's trace: an outline of each request and reply, and never the
// password or the session text.
#include "server_test_support.h"

#include "server/logon.h"
#include "wince/codepage.h"
#include "wince/trace.h"

#include <cstdlib>
#include <regex>

namespace {

// Fixture that turns the soap trace on for a test. The variable takes effect through
// ReadTraceSetting, so both SetUp and TearDown read it again after changing it; without the second
// read the trace would stay on for the tests that follow in the same process.
class SoapTraceTest : public SharedServerTest {
 protected:
  void SetUp() override {
    SharedServerTest::SetUp();
    setenv("BQ_TRACE", "soap", 1);
    wince::ReadTraceSetting();
  }
  void TearDown() override {
    unsetenv("BQ_TRACE");
    wince::ReadTraceSetting();
    SharedServerTest::TearDown();
  }
};

TEST_F(SoapTraceTest, ATracedLogOnShowsItsOutlineButNeitherPasswordNorSession) {
  SetLogOnIdentity(u"1001", u"counter");
  testing::internal::CaptureStderr();
  const bool loggedOn = EnsureLoggedOn(*app_, TRUE);
  const bool loggedOff = loggedOn && LogOff(*app_, u"", u"", u"");
  // The capture ends before the first ASSERT, because an early return from the test would leave
  // stderr redirected.
  const std::string trace = testing::internal::GetCapturedStderr();
  ASSERT_TRUE(loggedOn);
  EXPECT_TRUE(loggedOff);

  EXPECT_NE(trace.find("[soap] request to 127.0.0.1:"), std::string::npos) << trace;
  EXPECT_NE(trace.find("command=128 "), std::string::npos) << trace;
  EXPECT_NE(trace.find("texts=strPara2,strPara3"), std::string::npos) << trace;
  EXPECT_NE(trace.find("[soap] reply: result 0, command="), std::string::npos) << trace;

  const std::string session = wince::ToAnsi(std::u16string_view(app_->m_strSession.GetString()));
  // An empty session text would be found at position 0 of the trace and fail the search below for
  // the wrong reason.
  ASSERT_FALSE(session.empty());
  EXPECT_EQ(trace.find("counter"), std::string::npos) << trace;
  EXPECT_EQ(trace.find(session), std::string::npos) << trace;
  // The server's port may hold the staff id's digits; only the rest counts.
  const std::string outline = std::regex_replace(trace, std::regex("127\\.0\\.0\\.1:[0-9]+"), "127.0.0.1:PORT");
  EXPECT_EQ(outline.find("1001"), std::string::npos) << "no text field is traced";
  TakeBoxes();
}

TEST_F(SoapTraceTest, NothingIsTracedWhenTheChannelIsOff) {
  // Overwrites the value SetUp stored, so that tracing names another channel and soap is off.
  setenv("BQ_TRACE", "edit", 1);
  wince::ReadTraceSetting();
  testing::internal::CaptureStderr();
  EXPECT_TRUE(EnsureLoggedOn(*app_, TRUE));
  EXPECT_EQ(testing::internal::GetCapturedStderr().find("[soap]"), std::string::npos);
  TakeBoxes();
}

}  // namespace
