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

#include "../support/deskserver_process.h"

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

// Starts the server on the data folder; stopped when destroyed.
struct Server {
  explicit Server(const std::string& data, std::vector<std::string> extra = {}) {
    pid = test_support::StartDeskServer(BQ_DESKSERVER, data, extra, port);
  }
  ~Server() { test_support::StopDeskServer(pid); }
  int pid = -1;
  int port = 0;
};

int Connect(int port) {
  int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  timeval timeout{10, 0};
  setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
  if (::connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    ::close(s);
    return -1;
  }
  return s;
}

// Sends one POST on the connection and reads one whole reply.
std::string Post(int s, const std::string& body, const std::string& path = "/wsp/services/ProductDB") {
  std::string request = "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: text/xml; charset=utf-8\r\n" +
                        "Content-Length: " + std::to_string(body.size()) +
                        "\r\nConnection: keep-alive\r\nSOAPAction: \"\"\r\n\r\n" + body;
  ::send(s, request.data(), request.size(), MSG_NOSIGNAL);
  std::string reply;
  char buffer[4096];
  size_t expected = std::string::npos;
  while (expected == std::string::npos || reply.size() < expected) {
    ssize_t n = ::recv(s, buffer, sizeof buffer, 0);
    if (n <= 0) break;
    reply.append(buffer, static_cast<size_t>(n));
    size_t end = reply.find("\r\n\r\n");
    if (end != std::string::npos && expected == std::string::npos) {
      size_t at = reply.find("Content-Length: ");
      if (at != std::string::npos && at < end) expected = end + 4 + std::stoul(reply.substr(at + 16));
    }
  }
  return reply;
}

std::string PostOnce(int port, const std::string& body, const std::string& path = "/wsp/services/ProductDB") {
  int s = Connect(port);
  std::string reply = Post(s, body, path);
  ::close(s);
  return reply;
}

// Text between <name> and </name>, or empty.
std::string Element(const std::string& xml, const std::string& name) {
  size_t start = xml.find("<" + name + ">");
  if (start == std::string::npos) return {};
  start += name.size() + 2;
  size_t end = xml.find("</" + name + ">", start);
  return end == std::string::npos ? std::string() : xml.substr(start, end - start);
}

const char kPlainLogOn[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
    "<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\""
    " xmlns:p=\"http://wsp.brookmere.example/ProductDB\"><soapenv:Header><p:Token>DEV</p:Token>"
    "<p:ID>127.0.0.1</p:ID></soapenv:Header><soapenv:Body><p:execPara><in0><command>128</command>"
    "<strPara2>1001</strPara2><strPara3>PASSWORD</strPara3></in0></p:execPara></soapenv:Body></soapenv:Envelope>";

const char kTypedLogOn[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
    "<S:Envelope xmlns:S=\"http://schemas.xmlsoap.org/soap/envelope/\""
    " xmlns:enc=\"http://schemas.xmlsoap.org/soap/encoding/\" xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\""
    " xmlns:d=\"http://www.w3.org/2001/XMLSchema\" xmlns:q=\"http://wsp.brookmere.example/ProductDB\">"
    "<S:Body S:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\"><q:execPara>"
    "<in0 i:type=\"q:ParaList\"><command i:type=\"d:int\">128</command><companyName i:type=\"d:string\"/>"
    "<strPara2 i:type=\"d:string\">1001</strPara2><strPara3 i:type=\"d:string\">PASSWORD</strPara3>"
    "<boolPara1 i:type=\"d:boolean\">true</boolPara1></in0></q:execPara></S:Body></S:Envelope>";

std::string LogOnBody(const char* form, const std::string& password) {
  std::string body = form;
  body.replace(body.find("PASSWORD"), 8, password);
  return body;
}

std::string Request139(const std::string& token) {
  return "<?xml version=\"1.0\"?><e:Envelope xmlns:e=\"http://schemas.xmlsoap.org/soap/envelope/\""
         " xmlns:n=\"http://wsp.brookmere.example/ProductDB\"><e:Header><n:Token>" +
         token + "</n:Token><n:ID>1001</n:ID></e:Header><e:Body><n:execPara><in0><command>139</command></in0>"
                 "</n:execPara></e:Body></e:Envelope>";
}

class DeskServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/bq-desk-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    data_ = folder_ + "/data";
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  std::string folder_;
  std::string data_;
};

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

  std::string refused = PostOnce(server.port, Request139("0123456789ABCDEF0123456789ABCDEF"));
  EXPECT_EQ(Element(refused, "error1"), "true");
  EXPECT_EQ(Element(refused, "errorCode1"), "1");
}

TEST_F(DeskServerTest, WrongPasswordIsRefusedAndStoredPasswordsAreSaltedHashes) {
  Server server(data_);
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
  for (int i = 0; i < 3; ++i) {
    std::string reply = Post(s, LogOnBody(kPlainLogOn, "counter"));
    EXPECT_NE(reply.find("<valuelist>Ada Fenwick</valuelist>"), std::string::npos) << i;
  }
  ::close(s);
}

TEST_F(DeskServerTest, OtherPathsAreNotFound) {
  Server server(data_);
  std::string reply = PostOnce(server.port, LogOnBody(kPlainLogOn, "counter"), "/wsp/services/Other");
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
