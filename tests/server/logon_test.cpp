// Staff log-on, the session, the company information and log-off against a
// real stand-in desktop server.
#include "server_test_support.h"

#include "server/logon.h"
#include "wince/codepage.h"
#include "wince/registry.h"
#include "wince/systime.h"

#include <cstdio>

namespace {

using LogOnTest = SharedServerTest;

// At file scope because the hook is wired as a plain function, which cannot carry a counter of its
// own. A test that reads it sets it to zero first.
int g_uploads = 0;
void CountUpload(CAppData&) { ++g_uploads; }

TEST_F(LogOnTest, LogOnOpensASessionAndReadsTheCompany) {
  app_->m_strCurrentCompany = u"Mill Lane Warehouse";
  // The log may already hold lines, so the requests of this test are found by their distance from
  // this count.
  size_t before = server_->LogLines().size();
  ASSERT_TRUE(EnsureLoggedOn(*app_, FALSE));
  EXPECT_TRUE(app_->m_bLoggedOn);
  EXPECT_EQ(app_->m_strSession.GetLength(), 32);
  EXPECT_EQ(Str(app_->m_strStaffId), u"1001");
  EXPECT_EQ(Str(app_->m_strStaffName), u"Ada Fenwick");
  EXPECT_EQ(Str(app_->m_strOutletName), u"Harbour Street Store");
  EXPECT_EQ(app_->m_nUserType, 1);
  EXPECT_FALSE(app_->m_bWarehouse);
  EXPECT_TRUE(app_->m_strStaffPassword.IsEmpty());  // no reply carries a password
  EXPECT_EQ(Str(app_->m_strBackEndName), u"Brookmere Ledger");
  EXPECT_EQ(Str(app_->m_strCompanyName), u"Harbour Street Provisions");
  // Four address lines come first, each ended by a line break even when empty, as the last two are
  // here. City, state, postal code and country share the line after them.
  EXPECT_EQ(Str(app_->m_strCompanyAddress), u"12 Harbour Street\r\nOld Town\r\n\r\n\r\nPort Avery, CA 95001 USA");
  EXPECT_EQ(Str(app_->m_strDefaultCompany), u"Harbour Street Store");
  ASSERT_EQ(app_->m_companyList.GetSize(), 2);
  EXPECT_EQ(Str(app_->m_companyList[1]), u"Mill Lane Warehouse");
  EXPECT_EQ(Str(app_->m_strCurrentCompany), u"Mill Lane Warehouse");  // two companies: kept
  EXPECT_TRUE(TakeBoxes().empty());

  std::vector<std::string> log = server_->LogLines();
  // One log-on makes exactly two requests, in this order: command 128 for the log-on itself, then
  // 139 for the company information.
  ASSERT_EQ(log.size(), before + 2);
  const std::string& logOn = log[before];
  EXPECT_NE(logOn.find("\"command\":128"), std::string::npos);
  EXPECT_NE(logOn.find("\"strPara2\":\"1001\""), std::string::npos);
  // The header carries the device id and the host address at log-on.
  std::string deviceId = wince::ToAnsi(std::u16string_view(GetDeviceIdText(*app_).GetString()));
  EXPECT_EQ(deviceId.size(), 32u);
  EXPECT_NE(logOn.find("\"Token\":\"" + deviceId + "\""), std::string::npos) << logOn;
  EXPECT_NE(logOn.find("\"ID\":\"127.0.0.1\""), std::string::npos) << logOn;
  EXPECT_NE(log[before + 1].find("\"command\":139"), std::string::npos);

  // Neither the password nor the session text is ever written down.
  std::string session = wince::ToAnsi(std::u16string_view(app_->m_strSession.GetString()));
  std::string all = server_->LogText();
  EXPECT_EQ(all.find("counter"), std::string::npos);
  EXPECT_EQ(all.find(session), std::string::npos);

  // Later requests carry the session; the log-off closes it.
  EXPECT_TRUE(LogOff(*app_, u"", u"", u""));
  EXPECT_FALSE(LogOff(*app_, u"", u"", u""));  // already closed
  // Searched once more because the log-off requests were sent after the first search, and the log
  // has grown since.
  EXPECT_EQ(server_->LogText().find(session), std::string::npos);
}

TEST_F(LogOnTest, OpenSessionIsNotOpenedAgainUnlessForced) {
  ASSERT_TRUE(EnsureLoggedOn(*app_, FALSE));
  g_uploads = 0;
  Services().uploadNewNames.Wire(&CountUpload);
  size_t before = server_->LogLines().size();
  // With a session open nothing is sent, so the log keeps its length, yet the hook for new names
  // still runs. Callers can therefore call EnsureLoggedOn before each piece of work without
  // opening a second session.
  EXPECT_TRUE(EnsureLoggedOn(*app_, FALSE));
  EXPECT_EQ(server_->LogLines().size(), before);
  EXPECT_EQ(g_uploads, 1);

  // Forced, with a log-on that fails: no session, the old text stays.
  CString old = app_->m_strSession;
  SetLogOnIdentity(u"1001", u"wrong");
  EXPECT_FALSE(EnsureLoggedOn(*app_, TRUE));
  EXPECT_FALSE(app_->m_bLoggedOn);
  // The old session text outlives the failed log-on, so a filled m_strSession does not mean that a
  // session is open; m_bLoggedOn is what tells.
  EXPECT_EQ(Str(app_->m_strSession), Str(old));
  EXPECT_EQ(TakeBoxes(), std::vector<std::u16string>{u"Invalid staff ID or password"});
  // Still 1 from the call before: the hook runs only after a successful check or log-on, not after
  // a failed one.
  EXPECT_EQ(g_uploads, 1);
}

TEST_F(LogOnTest, ReplyWithoutStaffIdFailsQuietly) {
  // The reply carries no error, only an empty staffID, and that alone makes the log-on fail. The
  // name stands ahead of it in the reply and still must not reach the application data.
  server_->Script(R"({"128": {"confPara1": [["staffName", "Nobody"], ["staffID", ""]]}})");
  EXPECT_FALSE(EnsureLoggedOn(*app_, FALSE));
  EXPECT_TRUE(app_->m_strStaffName.IsEmpty());
  EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(LogOnTest, UpgradeOfferShowsTheInstallerAddressOrLogsOnWithoutVersion) {
  const char* script = R"({"128": [{"error1": true, "errorCode1": 3, "status1": "\u0006"}]})";
  server_->Script(script);
  // Answers are queued before the call and used in the order the boxes appear: OK for the server's
  // message, then Yes to the upgrade question.
  wince::ScriptMessageBoxAnswer(IDOK);
  wince::ScriptMessageBoxAnswer(IDYES);
  // Accepting the upgrade ends the log-on without a session; the installer's address is opened
  // instead, built from the host and port of the configured server.
  EXPECT_FALSE(EnsureLoggedOn(*app_, FALSE));
  std::vector<wince::ShellOpenRequest> opened = wince::ShellOpenRequests();
  ASSERT_EQ(opened.size(), 1u);
  CString url;
  url.Format(u"http://127.0.0.1:%d/wsp/bq-2003-emu.exe", server_->port());
  EXPECT_EQ(opened[0].file, Str(url));
  EXPECT_EQ(opened[0].verb, u"open");
  std::vector<std::u16string> boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1], u"\r\n upgrade ppc client now?");

  wince::ClearShellOpenRequests();
  server_->Script(std::string(script) + " ");  // a new script: its turns start again
  wince::ScriptMessageBoxAnswer(IDOK);
  // With No, the same call logs on a second time. The script holds a single reply for command 128,
  // so the retry gets the server's ordinary answer and succeeds.
  wince::ScriptMessageBoxAnswer(IDNO);
  EXPECT_TRUE(EnsureLoggedOn(*app_, FALSE));
  EXPECT_TRUE(wince::ShellOpenRequests().empty());
  std::vector<std::string> log = server_->LogLines();
  // The call leaves at least three lines: the refused log-on, the retry and the company request.
  // The retry is therefore the last but one.
  ASSERT_GE(log.size(), 3u);
  EXPECT_NE(log[log.size() - 2].find("\"strPara1\":\"\""), std::string::npos);  // the retry sends no version
}

TEST_F(LogOnTest, ServerClockMovesTheDeviceClock) {
  struct ClockCase {
    const char* dateTime;
    bool applied;
    WORD year, month, day, hour, minute, second;  // the server's clock one second on
  };
  // Each accepted row ends in a year of its own (2031, 2032, 2034), so a clock left over from the
  // row before cannot pass. The refused rows share 2035, which makes the year enough to show that
  // nothing was applied. The second 2147483647 is the largest 32-bit signed value, so it has to be
  // refused before one is added to it.
  const ClockCase cases[] = {
      {"2031-3-4 5:06:41", true, 2031, 3, 4, 5, 6, 42},
      {"2032-3-4 5:06:59", true, 2032, 3, 4, 5, 7, 0},
      {"2033-12-31 23:59:59", true, 2034, 1, 1, 0, 0, 0},
      {"2035-3-4 5:06:2147483647", false, 0, 0, 0, 0, 0, 0},
      {"2035-3-4 5:06:60", false, 0, 0, 0, 0, 0, 0},
      {"2035-3-4 5:06", false, 0, 0, 0, 0, 0, 0},
  };
  for (const ClockCase& c : cases) {
    SCOPED_TRACE(c.dateTime);
    server_->Script(std::string(R"({"128": {"confPara1": [["staffID", "1001"], ["session", "S"], )") +
                    R"(["currentDateTime", ")" + c.dateTime + "\"]]}}");
    // Clearing the flag makes the unforced call below send a log-on again; with it set, no request
    // would go out and the scripted time would never arrive.
    app_->m_bLoggedOn = FALSE;
    EnsureLoggedOn(*app_, FALSE);
    SYSTEMTIME now{};
    GetLocalTime(&now);
    if (c.applied) {
      EXPECT_EQ(now.wYear, c.year);
      EXPECT_EQ(now.wMonth, c.month);
      EXPECT_EQ(now.wDay, c.day);
      EXPECT_EQ(now.wHour, c.hour);
      EXPECT_EQ(now.wMinute, c.minute);
      // The device clock runs on between the log-on and this reading, so up to two seconds more
      // are accepted.
      EXPECT_GE(now.wSecond, c.second);
      EXPECT_LE(now.wSecond, c.second + 2);
      SYSTEMTIME server = GetServerClock();
      EXPECT_EQ(server.wMinute, c.minute);
      // Compared exactly, unlike the device clock: GetServerClock gives the time as it was set at
      // log-on and does not run on.
      EXPECT_EQ(server.wSecond, c.second);
    } else {
      EXPECT_NE(now.wYear, 2035);
    }
  }
}

// The server's clock set two hours on: a running task's LastTime moves with
// it, so the time since then stays the time worked; others stay as stored.
TEST_F(LogOnTest, ServerClockIsNoWorkOnARunningTimeRecord) {
  const long long now = app_->CurrentTime().GetTime();
  const CString tenMinutesAgo = app_->DateTimeIsoText(CTime(now - 600));
  // Record 1 is the one that should move. Record 2 is running but has no LastTime, and record 3
  // has one but is not running, so each lacks one of the two conditions.
  const struct {
    short id;
    BOOL running;
    CString lastTime;
  } records[] = {{1, TRUE, tenMinutesAgo}, {2, TRUE, CString()}, {3, FALSE, tenMinutesAgo}};
  for (const auto& r : records) {
    CTimeTrackingRecord record;
    record.ClearValues();
    record.SetShortById(TIME_ID, r.id);
    record.SetBoolById(TIME_RUNNING, r.running);
    record.SetStringById(TIME_LAST_TIME, r.lastTime);
    record.m_bValid = TRUE;
    ASSERT_TRUE(app_->m_timeTrackingTable.AddRecord(&record));
  }
  SYSTEMTIME later{};
  ASSERT_TRUE(CTime(now + 2 * 3600).GetAsSystemTime(later));
  char server[40];
  // Month, day and hour are written without leading zeros, the form used in the clock test above.
  std::snprintf(server, sizeof server, "%d-%d-%d %d:%02d:%02d", later.wYear, later.wMonth, later.wDay, later.wHour,
                later.wMinute, later.wSecond);
  server_->Script(std::string(R"({"128": {"confPara1": [["staffID", "1001"], ["session", "S"], )") +
                  R"(["currentDateTime", ")" + server + "\"]]}}");
  app_->m_bLoggedOn = FALSE;
  EnsureLoggedOn(*app_, FALSE);
  TakeBoxes();  // the scripted session is none the server knows
  CTimeTrackingRecord moved, paused, finished;
  ASSERT_TRUE(app_->m_timeTrackingTable.FindByShort(&moved, TIME_ID, 1, TRUE));
  // The device clock is now two hours ahead. With LastTime moved by the same step the difference
  // stays near 600 seconds; left as stored, it would be about 7800, and two hours nobody worked
  // would be counted. The five seconds of slack cover the run of the test and the second added to
  // the server's time.
  const long long since =
      app_->CurrentTime().GetTime() - app_->ParseDateTimeText(moved.GetStringValue(TIME_LAST_TIME)).GetTime();
  EXPECT_GE(since, 600);
  EXPECT_LE(since, 605);
  ASSERT_TRUE(app_->m_timeTrackingTable.FindByShort(&paused, TIME_ID, 2, TRUE));
  // An empty LastTime has nothing to shift and must stay empty; a time written here would give the
  // record a starting point it never had.
  EXPECT_TRUE(paused.GetStringValue(TIME_LAST_TIME).IsEmpty());
  ASSERT_TRUE(app_->m_timeTrackingTable.FindByShort(&finished, TIME_ID, 3, TRUE));
  EXPECT_EQ(finished.GetStringValue(TIME_LAST_TIME), tenMinutesAgo);
}

TEST_F(LogOnTest, WithoutAStaffIdentityTheDeviceSaysSoAndSendsNothing) {
  const size_t before = server_->LogLines().size();
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\Brookmere\\BQPPC\\session", 0, nullptr, 0, 0, nullptr,
                            &key, nullptr),
            ERROR_SUCCESS);
  // None set, and one of the wrong kind: neither logs on as anybody.
  RegDeleteValueW(key, u"logonstaff");
  EXPECT_FALSE(EnsureLoggedOn(*app_, TRUE));
  // 1001 is a staff id the server accepts, so if the number were read as text the log-on would
  // succeed. The value has to be a string to count as an identity.
  DWORD number = 1001;
  ASSERT_EQ(RegSetValueExW(key, u"logonstaff", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number),
            ERROR_SUCCESS);
  RegCloseKey(key);
  // Forced, like the call before it, so that an open session could not satisfy the check without
  // the identity being read.
  EXPECT_FALSE(EnsureLoggedOn(*app_, TRUE));
  EXPECT_FALSE(app_->m_bLoggedOn);
  // One box for each of the two attempts; the unchanged log length below shows that both stopped
  // before anything was sent.
  EXPECT_EQ(TakeBoxes(), (std::vector<std::u16string>{u"No staff identity is set for the log-on.",
                                                      u"No staff identity is set for the log-on."}));
  EXPECT_EQ(server_->LogLines().size(), before);
}

TEST_F(LogOnTest, CompanyWithOneLocationBecomesTheCurrentCompany) {
  server_->Script(R"({"139": {"confPara1": [["CompanyName", "Solo Shop"], ["city", "Port Avery"],
                               ["defaultCompanyName", "Solo"]], "idlist": ["Solo"]}})");
  // A company that is not in the reply's list. With two companies listed the current one was kept,
  // but with a single one it is replaced by that one.
  app_->m_strCurrentCompany = u"Elsewhere";
  ASSERT_TRUE(EnsureLoggedOn(*app_, FALSE));
  // Missing parts leave their separators behind: four empty address lines give four line breaks,
  // and after "Port Avery," come the three spaces that stand before the empty state, postal code
  // and country.
  EXPECT_EQ(Str(app_->m_strCompanyAddress), u"\r\n\r\n\r\n\r\nPort Avery,   ");
  EXPECT_TRUE(app_->m_strBackEndName.IsEmpty());
  EXPECT_EQ(Str(app_->m_strCurrentCompany), u"Solo");

  // A failed company exchange keeps the session and the company members.
  server_->Script(R"({"139": {"error1": true, "errorCode1": 7, "status1": "Back end closed"}})");
  // Forced, because the open session would otherwise satisfy the call and the scripted failure
  // would never be fetched. The result is still true: the log-on counts, and the failed company
  // request only shows its message.
  ASSERT_TRUE(EnsureLoggedOn(*app_, TRUE));
  EXPECT_EQ(Str(app_->m_strCompanyName), u"Solo Shop");
  EXPECT_EQ(TakeBoxes(), std::vector<std::u16string>{u"Back end closed"});
}

TEST_F(LogOnTest, CompanyNamesThatAreNotPlainAreLeftOut) {
  server_->Script(R"({"139": {"confPara1": [["defaultCompanyName", "..\\..\\x"]],
                               "idlist": ["Harbour", "a\\b", "c/d", "tab\there", "Mill"]}})");
  ASSERT_TRUE(EnsureLoggedOn(*app_, FALSE));
  // Of five names, those with a backslash, a slash or a tab are dropped, and the two left keep
  // their order.
  ASSERT_EQ(app_->m_companyList.GetSize(), 2);
  EXPECT_EQ(Str(app_->m_companyList[0]), u"Harbour");
  EXPECT_EQ(Str(app_->m_companyList[1]), u"Mill");
  // The default left out with them: the first listed stands for it.
  EXPECT_EQ(Str(app_->m_strDefaultCompany), u"Harbour");
}

TEST_F(LogOnTest, BackEndNameIsConfigurable) {
  DeskServer other({"--backend-name", "Ledgerline 7"});
  // The application has to be pointed at this second server before the log-on, or the shared one
  // would answer with its own back-end name.
  UsePort(other.port());
  ASSERT_TRUE(EnsureLoggedOn(*app_, FALSE));
  EXPECT_EQ(Str(app_->m_strBackEndName), u"Ledgerline 7");
}

}  // namespace
