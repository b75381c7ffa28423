// List downloads from a server of the test's own: a full page that gives no
// full name to go on from stops the download instead of asking for ever, and
// an entry lacking a flag does not take the flag of the entry before it.
#include "sync_test_fixture.h"

#include "server/list_download_marks.h"
#include "server/logon.h"

#include <sys/socket.h>
#include <unistd.h>

#include <atomic>

namespace {

// Answers every request with the same reply until it is destroyed.
class RepeatingServer {
 public:
  explicit RepeatingServer(const std::string& body) {
    m_reply = "HTTP/1.1 200 OK\r\nContent-Type: text/xml; charset=utf-8\r\nContent-Length: " +
              std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    m_listener = ListenOnLoopback(8, m_port);
    m_thread = std::thread([this] {
      for (;;) {
        int connection = ::accept(m_listener, nullptr, nullptr);
        if (connection < 0) return;
        std::string received;
        char buffer[4096];
        while (received.find("</SOAP-ENV:Envelope>") == std::string::npos) {
          ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
          if (n <= 0) break;
          received.append(buffer, static_cast<size_t>(n));
        }
        ++requests;
        ::send(connection, m_reply.data(), m_reply.size(), MSG_NOSIGNAL);
        ::shutdown(connection, SHUT_RDWR);
        ::close(connection);
      }
    });
  }
  ~RepeatingServer() {
    ::shutdown(m_listener, SHUT_RDWR);
    ::close(m_listener);
    m_thread.join();
  }
  int port() const { return m_port; }
  std::atomic<int> requests{0};

 private:
  int m_listener = -1;
  int m_port = 0;
  std::string m_reply;
  std::thread m_thread;
};

// A full page: 99 entries named "Same" and a last one without a name.
std::string FullPageWithoutProgress() {
  std::string entries;
  for (int i = 0; i < 100; ++i) {
    std::string name = i < 99 ? "Same" : "";
    entries += "<confsPara1><keylist>EX_FullName</keylist><valuelist>" + name + "</valuelist><size>1</size></confsPara1>";
  }
  return ReplyEnvelope("<p:execParaResponse><execParaReturn><command>147</command>" + entries +
                       "</execParaReturn></p:execParaResponse>");
}

// A page whose second entry brings no warehouse flag: the names come once,
// in the first entry, and the second holds only its id.
std::string PageWithAFlagOnlyInTheFirstEntry() {
  const std::string entries =
      "<confsPara1><keylist>staffID</keylist><keylist>warehouse</keylist>"
      "<valuelist>S1</valuelist><valuelist>true</valuelist><size>2</size></confsPara1>"
      "<confsPara1><valuelist>S2</valuelist><size>1</size></confsPara1>";
  return ReplyEnvelope("<p:execParaResponse><execParaReturn><command>146</command>" + entries +
                       "</execParaReturn></p:execParaResponse>");
}

}  // namespace

class SyncListGuardTest : public SyncTest {
 protected:
  // Runs against the server with no log-on to it: a session of the staff
  // configured.
  void UseWithoutLogOn(const RepeatingServer& server) {
    UsePort(server.port());
    app_->m_bLoggedOn = TRUE;
    app_->m_strStaffId = GetLogOnStaffId();
  }
};

TEST_F(SyncListGuardTest, PageWithoutProgressStopsTheDownload) {
  RepeatingServer server(FullPageWithoutProgress());
  UseWithoutLogOn(server);
  CRecordingProgressDlg dlg;
  SyncDownloadPayrollItems(*app_, &dlg);
  EXPECT_EQ(dlg.Run(), 0);
  EXPECT_EQ(server.requests.load(), 2);
  EXPECT_EQ(dlg.texts.back(), u"Download stopped: the server's list gives no name to go on from");
  CString mark = CSettingsStore::GetString(u"download", u"lastIDItem147", u"");
  EXPECT_EQ(Str(mark), u"Same");
}

TEST_F(SyncListGuardTest, AnEntryWithoutAFlagDoesNotTakeTheOneBeforeIt) {
  RepeatingServer server(PageWithAFlagOnlyInTheFirstEntry());
  UseWithoutLogOn(server);
  CRecordingProgressDlg dlg;
  SyncDownloadStaff(*app_, &dlg);
  EXPECT_EQ(dlg.Run(), 1);
  CStaffRecord first, second;
  ASSERT_TRUE(app_->m_staffTable.FindByString(&first, STAFF_ID, u"S1", TRUE));
  ASSERT_TRUE(app_->m_staffTable.FindByString(&second, STAFF_ID, u"S2", TRUE));
  EXPECT_TRUE(first.GetBoolValue(STAFF_WAREHOUSE));
  EXPECT_FALSE(second.GetBoolValue(STAFF_WAREHOUSE));
}

namespace {

std::string Entry(const std::string& keys, const std::string& values) {
  return "<confsPara1>" + keys + values + "<size>2</size></confsPara1>";
}

std::string ListPage(int command, const std::string& entries) {
  return ReplyEnvelope("<p:execParaResponse><execParaReturn><command>" + std::to_string(command) + "</command>" +
                       entries + "</execParaReturn></p:execParaResponse>");
}

std::string Account(const std::string& name, const std::string& balance) {
  return Entry("<keylist>EX_FullName</keylist><keylist>Balance</keylist>",
               "<valuelist>" + name + "</valuelist><valuelist>" + balance + "</valuelist>");
}

std::string Staff(const std::string& id, const std::string& type) {
  return Entry("<keylist>staffID</keylist><keylist>userType</keylist>",
               "<valuelist>" + id + "</valuelist><valuelist>" + type + "</valuelist>");
}

}  // namespace

std::u16string Unfit(int held, int leftOut, const std::u16string& first) {
  CString text;
  text.Format(u"Values that did not fit: held at a field's limit %d, left out %d; the first: ", held, leftOut);
  return Str(text) + first;
}

// A whole number beyond its field's range, or a text longer than the store
// keeps, is held at the limit; a number that is not finite, or an entry
// without a name, is left out alone. The download goes on and ends well,
// and the run's last text counts them. A key the server repeats is stored
// once.
TEST_F(SyncListGuardTest, UnfitEntriesAreHeldOrLeftOutAndCounted) {
  std::string sameName;
  for (int i = 0; i < 100; ++i) sameName += Account("Same", "1");
  const std::string longName(40000, 'L');
  struct Case {
    bool staff;
    std::string entries;
    int result;
    int rows;
    std::u16string message;
  } cases[] = {
      {false, Account("Good", "2.5") + Account("Bad", "nan"), 1, 1, Unfit(0, 1, u"account \"Bad\"")},
      {false, Account("Good", "2.5") + Account("Bad", "inf"), 1, 1, Unfit(0, 1, u"account \"Bad\"")},
      {false, Account("Bad", "1e999") + Account("Good", "2.5") + Account("Worse", "nan"), 1, 1,
       Unfit(0, 2, u"account \"Bad\"")},
      {true, Staff("Good", "3") + Staff("Bad", "99999999999999"), 1, 2, Unfit(1, 0, u"staff \"Bad\"")},
      {true, Staff("Good", "3") + Staff("Bad", "-40000"), 1, 2, Unfit(1, 0, u"staff \"Bad\"")},
      {false, Account("Good", "2.5") + Account(longName, "7"), 1, 2,
       Unfit(1, 0, u"account \"" + std::u16string(32734, u'L') + u"\"")},
      {false, Account("Good", "2.5") + Account("", "7"), 1, 1,
       Unfit(0, 1, u"entry 2 of page 1 of the account list, which has no name")},
      {false, Account("Good", "2.5") + Account("Good", "9"), 1, 1, u"Download finish: 2 items"},
      // The row before it stays until a download of the list ends.
      {false, sameName, 0, 2, u"Download stopped: the server's list gives no name to go on from"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "row " << (&c - &cases[0]));
    RepeatingServer server(ListPage(c.staff ? 146 : 156, c.entries));
    UseWithoutLogOn(server);
    CRecordingProgressDlg dlg;
    CTable& table = c.staff ? static_cast<CTable&>(app_->m_staffTable) : app_->m_accountTable;
    if (c.staff)
      SyncDownloadStaff(*app_, &dlg);
    else
      SyncDownloadAccounts(*app_, &dlg);
    EXPECT_EQ(dlg.Run(), c.result);
    EXPECT_EQ(dlg.texts.back(), c.message);
    EXPECT_EQ(table.HasRows(), c.rows);
    EXPECT_EQ(HasListDownloadMark(u"", c.staff ? 146 : 156) != FALSE, c.result == 0);
    if (c.staff) {
      CStaffRecord good, bad;
      ASSERT_TRUE(table.FindByString(&good, STAFF_ID, u"Good", TRUE));
      EXPECT_EQ(good.FindField(STAFF_USER_TYPE)->m_sValue, 3);
      ASSERT_TRUE(table.FindByString(&bad, STAFF_ID, u"Bad", TRUE));
      EXPECT_EQ(std::abs(bad.FindField(STAFF_USER_TYPE)->m_sValue), 32767 + (c.entries.find('-') != std::string::npos));
    } else if (c.entries != sameName) {
      CAccountRecord good;
      ASSERT_TRUE(table.FindByString(&good, LIST_FULLNAME, u"Good", TRUE));
      EXPECT_EQ(good.FindField(ACCOUNT_BALANCE)->m_dValue, 2.5);
    }
  }
}

// One item of stock 40,000 (a 16-bit field) in the inventory part list: it
// is kept at 32,767, and the other item lists and the tax codes still come,
// in this run and not again in the next.
TEST_F(SyncListGuardTest, AnItemOfTooMuchStockCostsNothingElse) {
  StartServer();
  server_->Script(R"({"96": [{"confsPara1": [[["EX_FullName", "Bulk bolts"], ["productID", "BOLT"],
                                              ["inventory", "40000"]],
                                             [["EX_FullName", "Nuts"], ["productID", "NUT"],
                                              ["inventory", "12"]]]}]})");
  CRecordingProgressDlg dlg;
  DownloadProductsAllCompanies(*app_, &dlg);
  TakeBoxes();
  EXPECT_EQ(dlg.Run(), 1);
  EXPECT_EQ(dlg.texts.back(), Unfit(1, 0, u"Inventory Part \"Bulk bolts\""));
  // Told once the dialog has gone, as it would flash by on its status line.
  EXPECT_EQ(TakeBoxes(), std::vector<std::u16string>{dlg.texts.back()});
  CProductRecord bolts, nuts;
  ASSERT_TRUE(app_->m_productTable.FindByString(&bolts, PRODUCT_CODE, u"BOLT", TRUE));
  EXPECT_EQ(bolts.GetShortValue(PRODUCT_INVENTORY), 32767);
  ASSERT_TRUE(app_->m_productTable.FindByString(&nuts, PRODUCT_CODE, u"NUT", TRUE));
  EXPECT_EQ(nuts.GetShortValue(PRODUCT_INVENTORY), 12);
  EXPECT_EQ(Requests(133), 1);
  EXPECT_EQ(Requests(159), 1);
  EXPECT_TRUE(app_->HasTaxCodes());
  EXPECT_FALSE(HasListDownloadMark(u"", 96));

  CRecordingProgressDlg next;
  QueueNeededLists(*app_, next, SYNC_ITEMS, nullptr);
  EXPECT_FALSE(next.HasItems());
}
