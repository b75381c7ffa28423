// The stand-in desktop server from the outside: HTTP on loopback, requests
// in any conforming form, sessions, stored password hashes.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "deskserver_client.h"

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

// Runs the desk server as a separate process on the fixture's data folder and judges it by its
// HTTP replies, its exit status and the files it stores. A test starts a server, posts a log-on
// body, takes the session from the reply and puts it into later requests, whose answers are
// checked by searching the XML text. Some tests also open the SQLite stores directly, either to
// see what was kept or to prepare an older layout. Such a layout must be written before the server
// under test starts, as what it does on opening the store is what is tested.
TEST_F(DeskServerTest, LogOnWhateverThePrefixesAndTypesThenUseTheSession) {
  Server server(data_);
  ASSERT_NE(server.port, 0);
  for (const char* form : {kPlainLogOn, kTypedLogOn}) {
    std::string reply = PostOnce(server.port, LogOnBody(form, "counter"));
    ASSERT_NE(reply.find("HTTP/1.1 200"), std::string::npos) << reply;
    EXPECT_NE(reply.find("<valuelist>1001</valuelist>"), std::string::npos) << reply;
    EXPECT_EQ(reply.find("counter"), std::string::npos);  // no reply carries a password
    EXPECT_EQ(Element(reply, "error1"), "false");
  }
  // The session handed out opens the next request; a made-up one does not.
  std::string reply = PostOnce(server.port, LogOnBody(kPlainLogOn, "counter"));
  size_t at = reply.find("<keylist>session</keylist>");
  ASSERT_NE(at, std::string::npos);
  // Keys and values are paired by position: index counts the keys before session, then v moves on
  // that many values from the first. With session as the third key, index is 2 and v ends on the
  // third value. The 11 below is the length of the opening valuelist tag.
  int index = 0;
  for (size_t k = reply.find("<keylist>"); k < at; k = reply.find("<keylist>", k + 1)) ++index;
  size_t v = reply.find("<valuelist>");
  for (int i = 0; i < index; ++i) v = reply.find("<valuelist>", v + 1);
  std::string session = reply.substr(v + 11, reply.find("</valuelist>", v) - v - 11);
  EXPECT_EQ(session.size(), 32u);

  std::string info = PostOnce(server.port, Request139(session));
  EXPECT_EQ(Element(info, "error1"), "false") << info;
  EXPECT_NE(info.find("<valuelist>Harbour Street Provisions</valuelist>"), std::string::npos);
  EXPECT_NE(info.find("<idlist>Mill Lane Warehouse</idlist>"), std::string::npos);

  // The made-up session is 32 characters long like a real one, so its length cannot be the reason
  // it is refused.
  std::string refused = PostOnce(server.port, Request139("0123456789ABCDEF0123456789ABCDEF"));
  EXPECT_EQ(Element(refused, "error1"), "true");
  EXPECT_EQ(Element(refused, "errorCode1"), "1");
}

TEST_F(DeskServerTest, WrongPasswordIsRefusedAndStoredPasswordsAreSaltedHashes) {
  Server server(data_);
  // Differs from the accepted password only in the case of its first letter, so a comparison that
  // ignores case fails here.
  std::string reply = PostOnce(server.port, LogOnBody(kPlainLogOn, "Counter"));
  EXPECT_EQ(Element(reply, "error1"), "true");
  EXPECT_EQ(Element(reply, "status1"), "Invalid staff ID or password");

  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((data_ + "/company.db").c_str(), &db), SQLITE_OK);
  sqlite3_stmt* stmt = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT fields, salt, hash FROM staff", -1, &stmt, nullptr), SQLITE_OK);
  std::set<std::string> salts;
  int rows = 0;
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    ++rows;
    std::string fields = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    // Salt and hash are raw bytes that may include zeros, so they are copied with their explicit
    // length. The copy is needed because SQLite's pointer does not outlive the next step.
    std::string salt(static_cast<const char*>(sqlite3_column_blob(stmt, 1)), sqlite3_column_bytes(stmt, 1));
    std::string hash(static_cast<const char*>(sqlite3_column_blob(stmt, 2)), sqlite3_column_bytes(stmt, 2));
    EXPECT_EQ(hash.size(), 32u);
    EXPECT_GE(salt.size(), 16u);
    for (const char* password : {"counter", "stockroom", "ledger"}) {
      EXPECT_EQ(fields.find(password), std::string::npos);
      EXPECT_EQ(hash.find(password), std::string::npos);
    }
    salts.insert(salt);
  }
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  // At least two rows are needed for the next check to mean anything, since a single salt is
  // always distinct. Two rows sharing a salt would leave the set smaller than the row count.
  EXPECT_GE(rows, 2);
  EXPECT_EQ(salts.size(), static_cast<size_t>(rows));
  // The data folder is the owner's alone.
  EXPECT_EQ(std::filesystem::status(data_).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_all);
}

TEST_F(DeskServerTest, KeepAliveServesSeveralRequestsOnOneConnection) {
  Server server(data_);
  int s = Connect(server.port);
  ASSERT_GE(s, 0);
  // Each pass writes to the same socket, so a server that closed it after the first reply would
  // fail the second pass.
  for (int i = 0; i < 3; ++i) {
    std::string reply = Post(s, LogOnBody(kPlainLogOn, "counter"));
    EXPECT_NE(reply.find("<valuelist>Ada Fenwick</valuelist>"), std::string::npos) << i;
  }
  ::close(s);
}

TEST_F(DeskServerTest, OtherPathsAreNotFound) {
  Server server(data_);
  std::string reply = PostOnce(server.port, LogOnBody(kPlainLogOn, "counter"), "/wsp/services/Other");
  // Searching backwards from position 0 matches only at the very start, so the 404 must be in the
  // status line and not somewhere in the body.
  EXPECT_EQ(reply.rfind("HTTP/1.1 404", 0), 0u) << reply;
}

TEST_F(DeskServerTest, CompanySurvivesARestartAndOnlyLoopbackIsServed) {
  { Server first(data_); }
  Server again(data_);
  std::string reply = PostOnce(again.port, LogOnBody(kPlainLogOn, "counter"));
  EXPECT_EQ(Element(reply, "error1"), "false");

  for (const char* listen : {"0.0.0.0:0", "192.168.55.100:3001", "localhost"}) {
    pid_t pid = fork();
    if (pid == 0) {
      int null = open("/dev/null", O_WRONLY);
      // Keeps the refusal's message out of the test output. If the exec itself fails the child
      // leaves with 127, which cannot be mistaken for the expected 2.
      dup2(null, 2);
      execl(BQ_DESKSERVER, BQ_DESKSERVER, "--listen", listen, "--data", data_.c_str(), nullptr);
      _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << listen;
  }
}

}  // namespace

namespace {

// Runs every statement in sql in order, stopping at the first error. Opening creates a missing
// database file but not its folder. The assertion returns from this helper only, so the calling
// test carries on after it.
void ExecSql(const std::string& path, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

}  // namespace

// The open lists read the documents noted open; a store kept before they
// were noted has its uploads noted when the server opens it, so a bill it
// holds unpaid is still listed, and one its payments settled is not.
TEST_F(DeskServerTest, UploadsOfAStoreKeptBeforeOpenDocumentsWereNotedStayListed) {
  { Server first(data_); }
  // Without the table the store looks like an older one. Bill TX-1 of 80.00 has 30.00 paid and
  // must be listed with 50.00 left; TX-2 of 20.00 is paid in full and must not appear.
  ExecSql(data_ + "/uploads.db",
          "DROP TABLE open_uploads;"
          "INSERT INTO uploads(txn_id, command, local_id, header, lines) VALUES"
          " (1, 160, 5, '{\"VenderName\":\"Northfield Paper Supply\",\"RefNO\":\"R-1\",\"Amount\":\"80.00\"}', '[]'),"
          " (2, 160, 6, '{\"VenderName\":\"Northfield Paper Supply\",\"RefNO\":\"R-2\",\"Amount\":\"20.00\"}', '[]'),"
          " (3, 164, 7, '{\"BillTxnID\":\"TX-1\",\"Amount\":\"30.00\"}', '[]'),"
          " (4, 164, 8, '{\"BillTxnID\":\"TX-2\",\"Amount\":\"20.00\"}', '[]');");
  Server server(data_);
  ASSERT_NE(server.port, 0);
  const std::string session = SessionOf(PostOnce(server.port, LogOnBody(kPlainLogOn, "counter")));
  ASSERT_EQ(session.size(), 32u);
  std::string request = Request139(session);
  // 22 is the length of the command element being replaced; the rest of the request, session
  // included, stays as it was.
  request.replace(request.find("<command>139</command>"), 22, "<command>162</command>");
  for (int pass = 0; pass < 2; ++pass) {  // the second after the first forgot the paid bill
    const std::string unpaid = PostOnce(server.port, request);
    EXPECT_EQ(Element(unpaid, "error1"), "false") << unpaid;
    EXPECT_NE(unpaid.find("<valuelist>TX-1</valuelist>"), std::string::npos) << unpaid;
    EXPECT_NE(unpaid.find("<valuelist>50.00</valuelist>"), std::string::npos) << unpaid;
    EXPECT_EQ(unpaid.find("<valuelist>TX-2</valuelist>"), std::string::npos) << unpaid;
  }
}

// A store kept before the server gave new invoices numbers of their own
// (and before it kept the sending device) opens, and its invoices' numbers
// count: a new invoice sent with one of them is answered with a free one,
// and the open list holds each number once.
TEST_F(DeskServerTest, ANewInvoiceWithANumberAnOlderStoreHoldsGetsAFreeOne) {
  // No server has run yet, so the folder must be made here for SQLite to create the file in it.
  std::filesystem::create_directories(data_);
  ExecSql(data_ + "/uploads.db",
          "CREATE TABLE uploads(txn_id INTEGER PRIMARY KEY AUTOINCREMENT, command INTEGER, local_id INTEGER,"
          " header TEXT, lines TEXT, received TEXT DEFAULT CURRENT_TIMESTAMP);"
          "INSERT INTO uploads(txn_id, command, local_id, header, lines) VALUES"
          " (1, 120, 5, '{\"CustomerID\":\"Harbour Cafe\",\"OrderID\":\"INV-5000\",\"Totaltopay\":\"10.00\"}', '[]');");
  Server server(data_);
  ASSERT_NE(server.port, 0);
  const std::string session = SessionOf(PostOnce(server.port, LogOnBody(kPlainLogOn, "counter")));
  ASSERT_EQ(session.size(), 32u);
  // Sends body in place of the command element, so it may carry parameters after the command as
  // well.
  auto command = [&](const std::string& body) {
    std::string request = Request139(session);
    request.replace(request.find("<command>139</command>"), 22, body);
    return PostOnce(server.port, request);
  };
  const std::string upload =
      "<command>120</command><intPara1>7</intPara1><confPara1><keylist>CustomerID</keylist><keylist>OrderID</keylist>"
      "<keylist>Totaltopay</keylist><valuelist>Beacon Bakery</valuelist><valuelist>INV-5000</valuelist>"
      "<valuelist>12.00</valuelist></confPara1>";
  // The stored invoice holds id 1, so the new one becomes TX-2. The identical second upload must
  // get the same id and number again, not TX-3 or another suffix.
  for (int pass = 0; pass < 2; ++pass) {  // the second a resend for a lost answer
    const std::string answer = command(upload);
    EXPECT_EQ(Element(answer, "error1"), "false") << answer;
    EXPECT_NE(answer.find("<valuelist>TX-2</valuelist>"), std::string::npos) << answer;
    EXPECT_NE(answer.find("<valuelist>INV-5000-2</valuelist>"), std::string::npos) << answer;
  }
  const std::string open = command("<command>171</command>");
  // The closing tag is part of the search, so INV-5000 does not also match INV-5000-2.
  for (const char* number : {"<idlist>INV-5000</idlist>", "<idlist>INV-5000-2</idlist>"}) {
    const size_t at = open.find(number);
    EXPECT_NE(at, std::string::npos) << number << open;
    EXPECT_EQ(open.find(number, at + 1), std::string::npos) << number << open;
  }
}

// A test that dies without stopping its server (an abort under the
// sanitizer) leaves no server behind.
TEST_F(DeskServerTest, AServerEndsWithTheProcessThatStartedIt) {
  // The pipe brings the server's process id back from the starter, which is the server's parent
  // and is gone by the time the id is used.
  int report[2];
  ASSERT_EQ(pipe(report), 0);
  const pid_t starter = fork();
  if (starter == 0) {
    int port = 0;
    const pid_t server = test_support::StartDeskServer(BQ_DESKSERVER, data_, {}, port);
    const bool written = port != 0 && write(report[1], &server, sizeof server) == sizeof server;
    // Leaves at once without stopping the server, standing in for a test that died.
    _exit(written ? 0 : 1);
  }
  // While the test held its own writing end open, a starter that died without writing would leave
  // the read below waiting for ever.
  close(report[1]);
  pid_t server = -1;
  // The variable hides the function of the same name, hence the leading colons.
  const bool read = ::read(report[0], &server, sizeof server) == sizeof server;
  close(report[0]);
  ASSERT_EQ(test_support::WaitForChild(starter, 10000), 0);
  ASSERT_TRUE(read);
  const bool ended = test_support::WaitForProcessEnd(server, 10000);
  EXPECT_TRUE(ended);
  // Even when the check fails, the server is not left running after the test.
  if (!ended) kill(server, SIGKILL);
}
