/*
 * Runs the two kinds of server that the tests talk to, and prepares the device state on which they
 * do it. DeskServer drives a separate process through its data folder: replies go in as a script
 * file and requests come back as log lines. CaptureServer instead answers a single connection from
 * a thread in the test process, and handing out its request waits for that thread. The fixture
 * resets process-wide settings before each test and points the state object at loopback, where
 * UsePort then supplies the real port. StartProgram forks the program itself with an environment
 * fit for unattended runs.
 */
#include "server_test_support.h"

#include "server/logon.h"

#include "../support/deskserver_process.h"
#include "../support/http_message.h"
#include "../support/message_boxes.h"
#include "../support/program_run.h"
#include "../support/temp_folder.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

DeskServer::DeskServer(const std::vector<std::string>& extraArgs) {
  // The data folder is a child of the new temporary folder, which is why the destructor removes
  // the parent path.
  m_data = test_support::NewFolder("bq-deskserver") + "/data";
  m_args = extraArgs;
  m_pid = test_support::StartDeskServer(BQ_DESKSERVER, m_data, extraArgs, m_port);
}

// The process is stopped before its files go. The error_code overload keeps a failed removal from
// throwing out of the destructor.
DeskServer::~DeskServer() {
  test_support::StopDeskServer(m_pid);
  std::error_code ignored;
  std::filesystem::remove_all(std::filesystem::path(m_data).parent_path(), ignored);
}

void DeskServer::Restart() {
  test_support::StopDeskServer(m_pid);
  const int port = m_port;
  // The listen option goes into a copy, so m_args stays free of a fixed port and MoveToAnotherPort
  // can still start on a different one. The old port is saved first because the start call writes
  // m_port.
  std::vector<std::string> args = m_args;
  args.insert(args.end(), {"--listen", "127.0.0.1:" + std::to_string(port)});
  m_pid = test_support::StartDeskServer(BQ_DESKSERVER, m_data, args, m_port);
  EXPECT_EQ(m_port, port);
}

void DeskServer::Stop() {
  test_support::StopDeskServer(m_pid);
  m_pid = -1;
}

// The state object of a test still holds the old port afterwards; only another UsePort call
// changes that.
void DeskServer::MoveToAnotherPort() {
  Stop();
  const int old = m_port;
  m_pid = test_support::StartDeskServer(BQ_DESKSERVER, m_data, m_args, m_port);
  EXPECT_NE(m_port, 0);
  EXPECT_NE(m_port, old);
}

void DeskServer::Script(const std::string& json) const {
  // Written whole and then renamed, so the server never reads half a script.
  std::string temp = m_data + "/script.json.tmp";
  // The stream is a temporary that is closed at the end of this statement, so the text is written
  // out before the rename.
  std::ofstream(temp, std::ios::binary) << json;
  std::filesystem::rename(temp, m_data + "/script.json");
}

std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string DeskServer::LogText() const { return FileText(m_data + "/requests.jsonl"); }

std::vector<std::string> DeskServer::LogLines() const {
  std::vector<std::string> lines;
  std::stringstream text(LogText());
  for (std::string line; std::getline(text, line);)
    if (!line.empty()) lines.push_back(line);
  return lines;
}

int DeskServer::Requests(int command) const {
  // The quoted name and the closing comma make the number match whole: command 12 does not count a
  // line with 120. This relies on the log having no space after the colon and another field after
  // the command.
  const std::string key = "\"command\":" + std::to_string(command) + ",";
  int n = 0;
  for (const std::string& line : LogLines())
    if (line.find(key) != std::string::npos) ++n;
  return n;
}

std::string ProgramPath() { return (std::filesystem::path(BQ_DESKSERVER).parent_path() / "bqppc").string(); }

void SetProgramEnvironment() {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  setenv("BQ_TEST_MODE", "1", 1);
  setenv("BQ_MODAL_TIMEOUT_MS", "120000", 1);
  // The window system's font library keeps caches to the end, and a killed
  // program's leaks are no finding: not ours to judge.
  setenv("LSAN_OPTIONS", "detect_leaks=0", 1);
}

// The parent gets the child's pid at once, or -1 when the fork fails, and does not wait for the
// program to end.
pid_t StartProgram(const std::string& device, const std::vector<std::string>& words, const std::string& errors,
                   const std::vector<std::pair<std::string, std::string>>& extraEnv, rlim_t fileLimit) {
  const pid_t pid = fork();
  if (pid == 0) {
    if (FILE* log = std::fopen(errors.c_str(), "w")) dup2(fileno(log), 2);
    SetProgramEnvironment();
    // These entries come after the common ones and overwrite them, so a test can replace a default
    // such as the dialog timeout.
    for (const auto& [name, value] : extraEnv) setenv(name.c_str(), value.c_str(), 1);
    if (fileLimit > 0) {
      // By default this signal ends a process that passes the file size limit. Ignored, which
      // lasts across exec, it lets the write fail with an error that the program has to handle.
      signal(SIGXFSZ, SIG_IGN);
      struct rlimit limit {};
      getrlimit(RLIMIT_FSIZE, &limit);
      // Only the soft limit is lowered; the hard one keeps the value just read. The limit also
      // covers the standard error file.
      limit.rlim_cur = fileLimit;
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    std::vector<std::string> args{ProgramPath(), "--device", device};
    args.insert(args.end(), words.begin(), words.end());
    test_support::ExecProgram(std::move(args));
  }
  return pid;
}

// The port in the address stays 0, so the system picks a free one, and getsockname then reads back
// which it was.
int ListenOnLoopback(int backlog, int& port) {
  port = 0;
  const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
  if (listener < 0) return -1;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
  ::listen(listener, backlog);
  socklen_t length = sizeof address;
  getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
  port = ntohs(address.sin_port);
  return listener;
}

CaptureServer::CaptureServer(std::string replyBody, bool raw) {
  if (raw) {
    m_reply = std::move(replyBody);
  } else {
    m_reply = "HTTP/1.1 200 OK\r\nContent-Type: text/xml; charset=utf-8\r\nContent-Length: " +
              std::to_string(replyBody.size()) + "\r\nConnection: close\r\n\r\n" + replyBody;
  }
  // The socket listens before the thread starts, so the port is known when the constructor returns
  // and an early client waits in the queue. The reply is also complete by then, as the thread
  // reads it without a lock.
  m_listener = ListenOnLoopback(1, m_port);
  m_thread = std::thread([this] {
    // A client that never comes must not hang the test.
    pollfd waiting{m_listener, POLLIN, 0};
    // After 10 seconds without a client the thread ends, and Request then returns an empty text.
    if (::poll(&waiting, 1, 10000) != 1) return;
    int connection = ::accept(m_listener, nullptr, nullptr);
    if (connection < 0) return;
    m_request = test_support::ReadHttpMessage(connection, test_support::HttpMessageKind::kRequest);
    ::send(connection, m_reply.data(), m_reply.size(), MSG_NOSIGNAL);
    ::shutdown(connection, SHUT_RDWR);
    ::close(connection);
  });
}

CaptureServer::~CaptureServer() {
  ::shutdown(m_listener, SHUT_RDWR);
  ::close(m_listener);
  // Destroying a thread that is still joinable would end the whole test program; after a call to
  // Request there is nothing left to join.
  if (m_thread.joinable()) m_thread.join();
}

std::string CaptureServer::Request() {
  // Joining makes the thread's write of m_request visible here without a lock. A second call skips
  // the join and returns the same text.
  if (m_thread.joinable()) m_thread.join();
  return m_request;
}

std::string CaptureServer::Body() {
  std::string request = Request();
  size_t end = request.find("\r\n\r\n");
  // The 4 skips the blank line's two CR LF pairs; a request without one gives an empty body.
  return end == std::string::npos ? std::string() : request.substr(end + 4);
}

// The content is inserted as it is, so it must already be well-formed XML; it may use the prefixes
// declared here.
std::string ReplyEnvelope(const std::string& bodyContent) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
         "<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\""
         " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
         " xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\""
         " xmlns:soapenc=\"http://schemas.xmlsoap.org/soap/encoding/\""
         " xmlns:p=\"http://wsp.brookmere.example/ProductDB\">"
         "<soapenv:Body soapenv:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\">" +
         bodyContent + "</soapenv:Body></soapenv:Envelope>";
}

void ServerLinkTest::SetUp() {
  wince::SetTestMode(true);
  // Each test wires what it needs.
  Services() = ProgramServices();
  folder_ = test_support::NewFolder("bq-server");
  ASSERT_FALSE(folder_.empty());
  ASSERT_TRUE(wince::OpenDevice(folder_));
  // Boxes are answered by the script (or their default button), never shown.
  wince::SetMessageBoxPresenter(nullptr);
  // Boxes and open requests are kept per process, so those of an earlier test would otherwise show
  // up in this one.
  wince::ClearMessageBoxTranscript();
  wince::ClearShellOpenRequests();
  ServerTimeouts quick;
  quick.connect = 2;
  quick.send = 5;
  quick.receive = 5;
  SetServerTimeouts(quick);
  app_ = std::make_unique<CAppData>();
  app_->m_strServerAddress = u"127.0.0.1";
  // A placeholder until UsePort sets the port of a running server.
  app_->m_strServerPort = u"1";
  // The demo company's counter staff, as the demo device is given.
  SetLogOnIdentity(u"1001", u"counter");
}

// The state object goes before the store is closed, and the store before its folder is removed.
// The timeouts return to their defaults because they outlive the fixture.
void ServerLinkTest::TearDown() {
  app_.reset();
  SetServerTimeouts(ServerTimeouts());
  wince::CloseObjectStore();
  test_support::RemoveFolder(folder_);
}

void ServerLinkTest::UsePort(int port) {
  CString text;
  text.Format(u"%d", port);
  app_->m_strServerPort = text;
}

std::vector<std::u16string> ServerLinkTest::TakeBoxes() { return test_support::TakeBoxes(); }
