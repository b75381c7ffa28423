// Talking to the built stand-in desktop server over loopback: starting it
// on a data folder, raw HTTP requests and the log-on forms.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "../support/deskserver_process.h"
#include "../support/http_message.h"
#include "../support/temp_folder.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Starts the server on the data folder; stopped when destroyed.
struct Server {
  // The member defaults below take effect before this body runs, so port stays 0 unless
  // StartDeskServer fills it in. The tests that compare server.port with 0 rely on that.
  explicit Server(const std::string& data, std::vector<std::string> extra = {}) {
    pid = test_support::StartDeskServer(BQ_DESKSERVER, data, extra, port);
  }
  ~Server() { test_support::StopDeskServer(pid); }
  int pid = -1;
  int port = 0;
};

// Returns a socket that the caller must close, or -1 with nothing left open.
inline int Connect(int port) {
  int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  timeval timeout{10, 0};
  // Without this limit a recv from a server that neither answers nor closes would hang the test.
  // After 10 s without data it fails with EAGAIN, which ReadUntilClosed reports as false.
  setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
  if (::connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    ::close(s);
    return -1;
  }
  return s;
}

// Sends one POST on the connection and reads one whole reply.
inline std::string Post(int s, const std::string& body, const std::string& path = "/wsp/services/ProductDB") {
  // The keep-alive header lets a caller Post again on the same socket once this reply has been
  // read.
  std::string request = "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: text/xml; charset=utf-8\r\n" +
                        "Content-Length: " + std::to_string(body.size()) +
                        "\r\nConnection: keep-alive\r\nSOAPAction: \"\"\r\n\r\n" + body;
  ::send(s, request.data(), request.size(), MSG_NOSIGNAL);
  return test_support::ReadHttpMessage(s, test_support::HttpMessageKind::kReply);
}

// Takes a new connection for each call. The request itself asks for keep-alive, so it is the close
// here that gives the connection up.
inline std::string PostOnce(int port, const std::string& body, const std::string& path = "/wsp/services/ProductDB") {
  int s = Connect(port);
  std::string reply = Post(s, body, path);
  ::close(s);
  return reply;
}

// Text between <name> and </name>, or empty.
inline std::string Element(const std::string& xml, const std::string& name) {
  // Matches only a start tag without attributes, and the first such tag. A missing element, an
  // unclosed one and an empty one all give the same empty string.
  size_t start = xml.find("<" + name + ">");
  if (start == std::string::npos) return {};
  // Steps over the tag with its two brackets: for error1 that is 6 + 2 = 8 characters.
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

inline std::string LogOnBody(const char* form, const std::string& password) {
  std::string body = form;
  // Replaces the 8 letters of PASSWORD; a form without them makes replace throw std::out_of_range.
  // The password goes in unescaped, so one holding & or < would break the XML.
  body.replace(body.find("PASSWORD"), 8, password);
  return body;
}

// The session text of a log-on reply: the value beside the key "session".
inline std::string SessionOf(const std::string& logOnReply) {
  const size_t at = logOnReply.find("<keylist>session</keylist>");
  if (at == std::string::npos) return {};
  int index = 0;
  // Keys and values are parallel lists, so the position of the key gives that of the value. If
  // session is the third keylist, index becomes 2 and the next loop moves two entries on from the
  // first valuelist.
  for (size_t k = logOnReply.find("<keylist>"); k < at; k = logOnReply.find("<keylist>", k + 1)) ++index;
  size_t v = logOnReply.find("<valuelist>");
  for (int i = 0; i < index; ++i) v = logOnReply.find("<valuelist>", v + 1);
  // 11 is the length of the tag <valuelist>.
  return logOnReply.substr(v + 11, logOnReply.find("</valuelist>", v) - v - 11);
}

inline std::string Request139(const std::string& token) {
  return "<?xml version=\"1.0\"?><e:Envelope xmlns:e=\"http://schemas.xmlsoap.org/soap/envelope/\""
         " xmlns:n=\"http://wsp.brookmere.example/ProductDB\"><e:Header><n:Token>" +
         token + "</n:Token><n:ID>1001</n:ID></e:Header><e:Body><n:execPara><in0><command>139</command></in0>"
                 "</n:execPara></e:Body></e:Envelope>";
}

class DeskServerTest : public ::testing::Test {
 protected:
  // Only the parent folder is made here. data_ is just a path inside it, which lets a test check
  // that a run of the program did not create it.
  void SetUp() override {
    folder_ = test_support::NewFolder("bq-desk");
    ASSERT_FALSE(folder_.empty());
    data_ = folder_ + "/data";
  }
  // A Server local to the test body has been destroyed by now, so the folder is removed after its
  // server was stopped.
  void TearDown() override {
    test_support::RemoveFolder(folder_);
  }
  std::string folder_;
  std::string data_;
};

}  // namespace
