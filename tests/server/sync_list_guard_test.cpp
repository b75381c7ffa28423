// List downloads from a server of the test's own: a full page that gives no
// full name to go on from stops the download instead of asking for ever, and
// an entry lacking a flag does not take the flag of the entry before it.
#include "sync_test_fixture.h"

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

using SyncListGuardTest = SyncTest;

TEST_F(SyncListGuardTest, PageWithoutProgressStopsTheDownload) {
  RepeatingServer server(FullPageWithoutProgress());
  UsePort(server.port());
  app_->m_bLoggedOn = TRUE;  // no log-on against this server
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
  UsePort(server.port());
  app_->m_bLoggedOn = TRUE;  // no log-on against this server
  CRecordingProgressDlg dlg;
  SyncDownloadStaff(*app_, &dlg);
  EXPECT_EQ(dlg.Run(), 1);
  CStaffRecord first, second;
  ASSERT_TRUE(app_->m_staffTable.FindByString(&first, STAFF_ID, u"S1", TRUE));
  ASSERT_TRUE(app_->m_staffTable.FindByString(&second, STAFF_ID, u"S2", TRUE));
  EXPECT_TRUE(first.GetBoolValue(STAFF_WAREHOUSE));
  EXPECT_FALSE(second.GetBoolValue(STAFF_WAREHOUSE));
}
