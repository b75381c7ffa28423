// Test helpers of the server link: a fresh device and state object, a real
// stand-in desktop server on a free loopback port, and a one-shot capture
// server that records a request as it came and answers with a canned reply.
#pragma once

#include "../support/text.h"
#include "app/appdata.h"
#include "app/services.h"
#include "server/call_executor.h"
#include "wince/device.h"
#include "wince/files.h"
#include "wince/msgbox.h"
#include "wince/process.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/types.h>

#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// A deskserver process of its own data folder; stopped when destroyed.
// A file's whole text ("" when it cannot be read).
std::string FileText(const std::string& path);

class DeskServer {
 public:
  explicit DeskServer(const std::vector<std::string>& extraArgs = {});
  ~DeskServer();
  DeskServer(const DeskServer&) = delete;
  DeskServer& operator=(const DeskServer&) = delete;

  int port() const { return m_port; }
  const std::string& dataDir() const { return m_data; }
  // Replaces the reply script (see the server's README section).
  void Script(const std::string& json) const;
  // Stops the process and starts a new one on the same data folder and port,
  // as a desktop restarted between two runs; the new one holds no session.
  void Restart();
  // Stops the process, its data kept; Restart starts it again on its port.
  void Stop();
  // Starts it again on the same data on a new port, as a desktop moved.
  void MoveToAnotherPort();
  // The request log, one JSON text per request.
  std::vector<std::string> LogLines() const;
  std::string LogText() const;
  // Requests of a command in the log.
  int Requests(int command) const;

 private:
  std::string m_data;
  std::vector<std::string> m_args;
  int m_pid = -1;
  int m_port = 0;
};

// The program beside the stand-in server in the build's bin folder.
std::string ProgramPath();

// In a forked child: the environment of a program a test runs. Its progress
// dialogs stay open as long as the run takes, however slow the machine.
void SetProgramEnvironment();

// Starts the program on the device with the words after its options, its
// standard error (where a silent run's boxes go) into the file, with the
// extra environment entries; no file it writes may grow past `fileLimit`
// bytes when that is given (a full disk).
pid_t StartProgram(const std::string& device, const std::vector<std::string>& words, const std::string& errors,
                   const std::vector<std::pair<std::string, std::string>>& extraEnv = {}, rlim_t fileLimit = 0);

// A socket listening on a free loopback port, which it sets; -1 when none.
int ListenOnLoopback(int backlog, int& port);

// Accepts one connection, reads one HTTP request and answers with the
// given body (HTTP 200, text/xml) or a whole raw reply.
class CaptureServer {
 public:
  explicit CaptureServer(std::string replyBody, bool raw = false);
  ~CaptureServer();
  int port() const { return m_port; }
  // The request as received, headers and body; waits for it.
  std::string Request();
  std::string Body();

 private:
  int m_listener = -1;
  int m_port = 0;
  std::string m_reply;
  std::string m_request;
  std::thread m_thread;
};

// A reply envelope around the given Body content.
std::string ReplyEnvelope(const std::string& bodyContent);

class ServerLinkTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Points the state object at a server on loopback.
  void UsePort(int port);
  static std::vector<std::u16string> TakeBoxes();

  std::string folder_;
  std::unique_ptr<CAppData> app_;
};

// A suite that shares one stand-in server, started once for the suite, with
// an empty script and the state object pointed at it before each test.
class SharedServerTest : public ServerLinkTest {
 protected:
  static void SetUpTestSuite() { server_ = new DeskServer(); }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }
  void SetUp() override {
    ServerLinkTest::SetUp();
    ASSERT_NE(server_->port(), 0);
    server_->Script("{}");
    UsePort(server_->port());
  }
  static inline DeskServer* server_ = nullptr;
};

using test_support::Str;
