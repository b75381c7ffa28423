// What a hostile or careless client may cost the stand-in desktop server:
// memory per request, request size, time to send one, connections at once,
// log-on guessing, the log, and its command line.
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>

#include "deskserver_client.h"
#include "../support/program_run.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

// The session is put in as given, so tests can also use it to carry a very long text.
std::string LogOffBody(const std::string& session) {
  return "<?xml version=\"1.0\"?><e:Envelope xmlns:e=\"http://schemas.xmlsoap.org/soap/envelope/\""
         " xmlns:n=\"http://wsp.brookmere.example/ProductDB\"><e:Body><n:execPara><in0><command>24</command>"
         "<strPara1>" +
         session + "</strPara1></in0></n:execPara></e:Body></e:Envelope>";
}

// A request that needs a session, with a long text in it.
std::string CompanyRequest(const std::string& token, const std::string& text) {
  std::string body = Request139(token);
  // The 10 characters of </command> are put back, followed by the new element. RequestHolding
  // later looks for this strPara1 to place its markup in front of it.
  body.replace(body.find("</command>"), 10, "</command><strPara1>" + text + "</strPara1>");
  return body;
}

// Reads the memory now resident from Linux's /proc, in kB. The 6 skips the label VmRSS: and atol
// stops at the unit after the number.
long ResidentKilobytes(int pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  // Also the result when the process is gone and its status file cannot be opened.
  return -1;
}

// Processor time the process has used, in clock ticks.
long ProcessorTicks(int pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // The second field is the program name in parentheses, which may itself hold blanks or brackets.
  // Reading therefore starts after the last closing bracket, and the 2 skips that bracket and the
  // blank behind it.
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string field;
  long user = 0, system = 0;
  // The count follows the numbering of /proc, where the first field read here is number 3. Field
  // 14 is the time in user mode and field 15 the time in the kernel.
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14) user = std::atol(field.c_str());
    if (i == 15) system = std::atol(field.c_str());
  }
  return user + system;
}

// Reads what the server sends until it closes the connection (or resets
// it): true then; false when the socket's receive time-out ran out first.
bool ReadUntilClosed(int s, std::string& text) {
  char buffer[4096];
  for (;;) {
    ssize_t n = ::recv(s, buffer, sizeof buffer, 0);
    if (n > 0) {
      text.append(buffer, static_cast<size_t>(n));
      continue;
    }
    // A return of 0 is an orderly close, and an error such as ECONNRESET also means the connection
    // is over. EAGAIN and EWOULDBLOCK mean only that the time set in Connect ran out.
    return n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
  }
}

// True when the server closes the connection within the time.
bool ClosedWithin(int s, int milliseconds) {
  pollfd waiting{s, POLLIN, 0};
  // The time given limits only the wait for the first event. If data comes instead of a close,
  // ReadUntilClosed may wait on for the socket's own time-out. With 0 milliseconds this looks only
  // at what has already happened.
  if (::poll(&waiting, 1, milliseconds) != 1) return false;
  std::string ignored;
  return ReadUntilClosed(s, ignored);
}

std::string LogText(const std::string& data) {
  // A log that does not exist reads as an empty text, so a comparison with "" holds whether the
  // file is missing or empty.
  std::ifstream in(data + "/requests.jsonl", std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A log-on of the staff id with the password.
std::string LogOnAs(const std::string& staffId, const std::string& password) {
  std::string body = LogOnBody(kPlainLogOn, password);
  // The staff id stands before the password in the form, so the first 1001 is the id even if the
  // password contains the same digits.
  return body.replace(body.find("1001"), 4, staffId);
}

// While it lives, servers started run without the memory checker's
// quarantine, so that freed memory is seen at once.
class NoQuarantine {
 public:
  // Must be constructed before the Server it is meant for, because a process gets its environment
  // when it starts.
  NoQuarantine() {
    const char* old = std::getenv("ASAN_OPTIONS");
    had_ = old != nullptr;
    // The value is copied because the setenv below may invalidate the pointer that getenv
    // returned.
    saved_ = had_ ? old : "";
    setenv("ASAN_OPTIONS", (saved_ + ":quarantine_size_mb=0").c_str(), 1);
  }
  ~NoQuarantine() {
    // A variable that was unset is removed again rather than left behind as an empty one.
    if (had_)
      setenv("ASAN_OPTIONS", saved_.c_str(), 1);
    else
      unsetenv("ASAN_OPTIONS");
  }

 private:
  bool had_ = false;
  std::string saved_;
};

using DeskServerLimitsTest = DeskServerTest;

TEST_F(DeskServerLimitsTest, KeepAliveConnectionFreesEachRequestOnceAnswered) {
  NoQuarantine quarantine;
  Server server(data_);
  ASSERT_NE(server.port, 0);

  int s = Connect(server.port);
  // The session text is 1 MiB long. If the server kept each request, the 60 measured ones would
  // add at least 60 MiB, well past the 25 MiB allowed at the end.
  const std::string body = LogOffBody(std::string(1 << 20, 'x'));
  for (int i = 0; i < 5; ++i) ASSERT_NE(Post(s, body).find("HTTP/1.1 200"), std::string::npos);
  // Measured after five requests, so that buffers the server sets up once and then reuses are
  // already in the first figure.
  long before = ResidentKilobytes(server.pid);
  for (int i = 0; i < 60; ++i) ASSERT_NE(Post(s, body).find("HTTP/1.1 200"), std::string::npos) << i;
  long after = ResidentKilobytes(server.pid);
  ::close(s);
  EXPECT_LT(after - before, 25 * 1024) << "resident " << before << " kB, then " << after << " kB";
}

TEST_F(DeskServerLimitsTest, OversizedRequestIsRefusedBeforeItIsRead) {
  Server server(data_);
  struct Case {
    const char* name;
    std::string head;
  } cases[] = {
      {"stated length", "POST /wsp/services/ProductDB HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: text/xml\r\n"
                        "Content-Length: 400000000\r\n\r\n"},
      {"length too long to be a number", "POST /wsp/services/ProductDB HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                         "Content-Length: 99999999999999999999999\r\n\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int s = Connect(server.port);
    // Only the start of a body follows the head, far less than the length stated. A server that
    // waited for the rest would let the receive time-out run out, and ReadUntilClosed would return
    // false.
    std::string start = c.head + "<?xml version=\"1.0\"?><e:Envelope xmlns:e=\"http://schemas.xmlsoap.org/soap/envelope/\">";
    ::send(s, start.data(), start.size(), MSG_NOSIGNAL);
    std::string reply;
    EXPECT_TRUE(ReadUntilClosed(s, reply));  // answered and closed, without waiting for the body
    ::close(s);
    // Closing a connection with unread data can reset it and lose the reply on the way, so the
    // status is checked only when a reply arrived.
    if (!reply.empty()) {
      // rfind with position 0 can match only at the very start, which makes this a test for a
      // prefix.
      EXPECT_EQ(reply.rfind("HTTP/1.1 413", 0), 0u) << reply;
    }
  }
  // A body sent in chunks, without a stated length, is cut off past the limit.
  int s = Connect(server.port);
  std::string head = "POST /wsp/services/ProductDB HTTP/1.1\r\nHost: 127.0.0.1\r\nTransfer-Encoding: chunked\r\n\r\n";
  ::send(s, head.data(), head.size(), MSG_NOSIGNAL);
  // Chunk sizes are written in hexadecimal: 100000 is 0x100000, or 1 MiB, so the 16 rounds below
  // offer up to 16 MiB.
  std::string chunk = "100000\r\n" + std::string(0x100000, ' ') + "\r\n";
  bool cut = false;
  // MSG_NOSIGNAL turns a write to a closed connection into an error return instead of a SIGPIPE
  // that would end the test program.
  for (int i = 0; i < 16 && !cut; ++i) cut = ::send(s, chunk.data(), chunk.size(), MSG_NOSIGNAL) <= 0;
  // Sends can still succeed for a moment after the server has closed, so a close seen within 10 s
  // counts as well.
  EXPECT_TRUE(cut || ClosedWithin(s, 10000));
  ::close(s);
  // None of the three refused requests may leave a line in the log.
  EXPECT_EQ(LogText(data_), "");
}

// A request of command 139 whose list holds the markup given, padded with
// blanks to the size given.
std::string RequestHolding(const std::string& markup, size_t size = 0) {
  std::string body = CompanyRequest("0123456789ABCDEF0123456789ABCDEF", "x");
  body.replace(body.find("<strPara1>"), 0, markup);
  // The blanks go in just before </in0> and bring the body to exactly the size asked for. A body
  // already that long is left as it is.
  if (body.size() < size) body.replace(body.find("</in0>"), 0, std::string(size - body.size(), ' '));
  return body;
}

std::string Repeated(const std::string& text, int times) {
  std::string out;
  out.reserve(text.size() * static_cast<size_t>(times));
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// Document lines of 99 names and a value each, 100 elements a line; no one
// list longer than the parser's own bound on a list.
std::string Lines(int lines, const std::string& name) {
  // Each line comes to 101 elements: confsPara1, its 99 keylist and size. 1950 lines thus make
  // 196,950 elements and 2100 lines make 212,100, one on each side of the bound under test.
  return Repeated("<confsPara1>" + Repeated("<keylist>" + name + "</keylist>", 99) + "<size>99</size></confsPara1>", lines);
}

// Whole head and body of a POST to the service.
std::string PostText(const std::string& body) {
  // Unlike Post, this asks for Connection: close, so a caller can read with ReadUntilClosed and
  // take the end of the connection as the end of the reply.
  return "POST /wsp/services/ProductDB HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: text/xml\r\nContent-Length: " +
         std::to_string(body.size()) + "\r\nConnection: close\r\nSOAPAction: \"\"\r\n\r\n" + body;
}

TEST_F(DeskServerLimitsTest, WhatARequestParsesIntoIsBoundedBeforeItIsParsed) {
  Server server(data_);
  std::string attributes;
  // The names run from a0 to a99999. Cutting the text before " a32=" leaves a0 to a31, which are
  // the 32 attributes of the case at the bound.
  for (int i = 0; i < 100000; ++i) attributes += " a" + std::to_string(i) + "=\"v\"";
  struct Case {
    const char* name;
    std::string markup;
    const char* status;
  } cases[] = {
      {"attributes", "<confPara1" + attributes + "/>", "HTTP/1.1 413"},
      {"elements", Lines(2100, "1"), "HTTP/1.1 413"},
      {"attributes of one element at the bound", "<confPara1" + attributes.substr(0, attributes.find(" a32=")) + "/>",
       "HTTP/1.1 200"},
      {"elements at the bound", Lines(1950, "1"), "HTTP/1.1 200"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const long before = ProcessorTicks(server.pid);
    const std::string reply = PostOnce(server.port, RequestHolding(c.markup));
    EXPECT_EQ(reply.rfind(c.status, 0), 0u) << reply.substr(0, 200);
    // With the usual 100 ticks a second this is 3 s of processor time. It applies to the accepted
    // requests as well as the refused ones.
    EXPECT_LT(ProcessorTicks(server.pid) - before, 300) << "ticks";
  }
  // Nesting deeper than any request of the service is refused by the parser.
  const std::string deep = Repeated("<confPara1>", 40) + Repeated("</confPara1>", 40);
  EXPECT_EQ(PostOnce(server.port, RequestHolding(deep)).find("<strPara1>"), std::string::npos);
  // Element gives an empty string when no reply comes, so "false" also shows that the server is
  // still running after the requests above.
  EXPECT_EQ(Element(PostOnce(server.port, LogOnBody(kPlainLogOn, "counter")), "error1"), "false");
}

// Reads the highest resident size the process has reached. Unlike VmRSS it does not fall back, so
// a short peak between two readings is still seen.
long PeakResidentKilobytes(int pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  return -1;
}

TEST_F(DeskServerLimitsTest, ManyLargeRequestsAtOnceFindTheServerBusyNotOutOfMemory) {
  NoQuarantine quarantine;
  Server server(data_);
  ASSERT_NE(server.port, 0);
  // Each just within the bound of one request; 80 of them at once are past
  // the bound of all, even with what the sockets hold unread. All but their
  // last bytes are sent at once.
  const std::string request = PostText(RequestHolding("", 7u << 20));
  const long before = PeakResidentKilobytes(server.pid);
  std::vector<int> sockets;
  // The 80 requests of 7 MiB come to 560 MiB in all. The sockets are all opened before anything is
  // sent, so the requests compete with each other.
  for (int i = 0; i < 80; ++i) sockets.push_back(Connect(server.port));
  std::vector<std::thread> senders;
  // A send of this size blocks once the socket buffers are full and the server reads no further,
  // so each connection gets its own thread. Otherwise one stalled send would hold up all the later
  // ones.
  for (int s : sockets)
    senders.emplace_back([&request, s] { ::send(s, request.data(), request.size() - 10, MSG_NOSIGNAL); });
  // The threads must be finished before the last 10 bytes go out, or those bytes could land in the
  // middle of a body.
  for (std::thread& sender : senders) sender.join();
  for (int s : sockets) ::send(s, request.data() + request.size() - 10, 10, MSG_NOSIGNAL);
  int answered = 0, busy = 0;
  for (int s : sockets) {
    std::string reply;
    ReadUntilClosed(s, reply);
    ::close(s);
    if (reply.rfind("HTTP/1.1 200", 0) == 0) ++answered;
    if (reply.rfind("HTTP/1.1 503", 0) == 0) ++busy;
  }
  EXPECT_GT(answered, 0);
  EXPECT_GT(busy, 0);
  // Together the two counts must cover every connection: one dropped without a reply would make
  // the sum less than 80.
  EXPECT_EQ(answered + busy, 80);
  const long peak = PeakResidentKilobytes(server.pid);
  // The figures are in kB, so the limit on growth is 1 GiB.
  EXPECT_LT(peak - before, 1024 * 1024) << "peak resident " << before << " kB, then " << peak << " kB";
  // The server goes on serving.
  EXPECT_EQ(Element(PostOnce(server.port, LogOnBody(kPlainLogOn, "counter")), "error1"), "false");
}

TEST_F(DeskServerLimitsTest, LogComesAfterTheSessionCheckWithLongTextsCut) {
  Server server(data_);
  const std::string longText(100000, 'y');
  // This token belongs to no session. The same request is sent again below with a real one, so the
  // token alone decides what is logged.
  PostOnce(server.port, CompanyRequest("0123456789ABCDEF0123456789ABCDEF", longText));
  std::string refused = LogText(data_);
  // The comparison is exact, which shows that nothing of the long text was written.
  EXPECT_EQ(refused, "{\"command\":139,\"path\":\"/wsp/services/ProductDB\",\"refused\":\"Invalid session\"}\n");

  std::string session = SessionOf(PostOnce(server.port, LogOnBody(kPlainLogOn, "counter")));
  ASSERT_FALSE(session.empty());
  std::string info = PostOnce(server.port, CompanyRequest(session, longText));
  EXPECT_EQ(Element(info, "error1"), "false");
  // Drops the line checked above, so that the log-on's line comes first in what remains.
  std::string log = LogText(data_).substr(refused.size());
  size_t second = log.find('\n') + 1;  // after the log-on's line
  std::string line = log.substr(second);
  EXPECT_NE(line.find("\"command\":139"), std::string::npos) << line;
  // A long text keeps its first 1000 characters, followed by a note of its full length.
  EXPECT_NE(line.find(std::string(1000, 'y') + "... (100000 characters)\""), std::string::npos);
  // Bounds the line as a whole, so the long text cannot have been written out in some other field
  // either.
  EXPECT_LT(line.size(), 3000u);
}

TEST_F(DeskServerLimitsTest, RequestMustArriveWholeWithinItsTime) {
  Server server(data_);
  // One byte of the header now and then: each would be within a read's
  // time-out, but the whole request is not.
  int s = Connect(server.port);
  // The blank line that would end the header is not sent, so the request stays incomplete however
  // many bytes follow.
  const std::string head = "POST /wsp/services/ProductDB HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ";
  ::send(s, head.data(), head.size(), MSG_NOSIGNAL);
  bool closed = false;
  // 60 rounds of up to 500 ms give the server 30 s to close. The byte sent after each round keeps
  // the connection from looking idle.
  for (int i = 0; i < 60 && !closed; ++i) {
    closed = ClosedWithin(s, 500);
    if (!closed) ::send(s, "a", 1, MSG_NOSIGNAL);
  }
  EXPECT_TRUE(closed) << "still open after 30 s";
  ::close(s);
}

// Counts line ends, so a last line still being written is not counted.
int LinesOf(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

TEST_F(DeskServerLimitsTest, ConnectionsBeyondTheCapAreTurnedAwayWhenEveryOneIsBusy) {
  Server server(data_);
  // Requests whose answers take a while keep their places.
  std::ofstream(data_ + "/script.json") << R"({"139": {"delayMs": 8000}})";
  const std::string request = PostText(Request139("0123456789ABCDEF0123456789ABCDEF"));
  std::vector<int> held;
  for (int i = 0; i < 100; ++i) {
    held.push_back(Connect(server.port));
    ::send(held.back(), request.data(), request.size(), MSG_NOSIGNAL);
  }
  // Waits up to 200 times 50 ms, or 10 s, for all the requests to show in the log. Going on
  // earlier could let the extra connection find a free place. The poll without descriptors only
  // serves as a pause.
  for (int wait = 0; wait < 200 && LinesOf(LogText(data_)) < 100; ++wait) {
    pollfd none{-1, 0, 0};
    ::poll(&none, 0, 50);
  }
  ASSERT_EQ(LinesOf(LogText(data_)), 100);
  int extra = Connect(server.port);
  std::string reply;
  // The extra connection sends nothing, so the 503 has to come in answer to the connection alone.
  EXPECT_TRUE(ReadUntilClosed(extra, reply));
  ::close(extra);
  EXPECT_EQ(reply.rfind("HTTP/1.1 503", 0), 0u) << reply;
  for (int s : held) {
    std::string answer;
    // The scripted delay of 8 s lies below the 10 s receive time-out of Connect. A longer delay
    // could end this read before the answer comes.
    ReadUntilClosed(s, answer);
    EXPECT_EQ(answer.rfind("HTTP/1.1 200", 0), 0u);
    ::close(s);
  }
  // The places come free as the server sees the connections close.
  bool served = false;
  // The server notices the closed connections in its own time, so an attempt that is turned away
  // is simply made again.
  for (int attempt = 0; attempt < 2000 && !served; ++attempt)
    served = PostOnce(server.port, LogOnBody(kPlainLogOn, "counter")).rfind("HTTP/1.1 200", 0) == 0;
  EXPECT_TRUE(served);
}

TEST_F(DeskServerLimitsTest, SilentAndSlowConnectionsGiveWayToARequestSentPromptly) {
  struct Case {
    const char* name;
    // Silent connections send nothing at all, while slow ones send a header that does not end.
    // Both cases add up to 100, the number that fills the server in the test before.
    int silent, slow;
  } cases[] = {{"silent and slow", 60, 40}, {"slow only", 0, 100}};
  const std::string slow = "POST /wsp/services/ProductDB HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a server of its own, stopped at the end of the round, so no connection of one
    // case takes a place in the next.
    Server server(data_);
    std::vector<int> held;
    // The silent ones are added first and the check below relies on it: in the first case places 0
    // to 59 of held are silent and 60 to 99 slow.
    for (int i = 0; i < c.silent; ++i) held.push_back(Connect(server.port));
    for (int i = 0; i < c.slow; ++i) {
      held.push_back(Connect(server.port));
      ::send(held.back(), slow.data(), slow.size(), MSG_NOSIGNAL);
    }
    for (int i = 0; i < 3; ++i) {
      const std::string reply = PostOnce(server.port, LogOnBody(kPlainLogOn, "counter"));
      EXPECT_EQ(reply.rfind("HTTP/1.1 200", 0), 0u) << reply.substr(0, 100);
      EXPECT_EQ(Element(reply, "error1"), "false");
    }
    // The ones that gave way were shut before the new ones were served, the
    // silent ones first.
    int silentClosed = 0, slowClosed = 0;
    for (size_t i = 0; i < held.size(); ++i) {
      // A wait of 0 ms is enough here, because a connection the server has already shut is
      // readable at once. The conditional picks which of the two counters goes up.
      if (ClosedWithin(held[i], 0)) ++(static_cast<int>(i) < c.silent ? silentClosed : slowClosed);
      ::close(held[i]);
    }
    // One closed connection is enough, since each PostOnce frees its place again and the next
    // request may use that one.
    EXPECT_GE(c.silent > 0 ? silentClosed : slowClosed, 1);
    // While silent connections are there to give way, no slow one may have been shut.
    EXPECT_TRUE(c.silent == 0 || slowClosed == 0) << slowClosed;
  }
}

TEST_F(DeskServerLimitsTest, UnknownStaffCostsAsMuchAsAWrongPasswordAndGuessesAreSlowed) {
  Server server(data_);
  // Sends four wrong passwords, one fewer than the number that makes an id wait. Processor time of
  // the server is measured instead of elapsed time, so waiting does not count.
  auto ticksFor = [&](const std::string& staffId) {
    std::string body = LogOnBody(kPlainLogOn, "guess");
    body.replace(body.find("1001"), 4, staffId);
    long before = ProcessorTicks(server.pid);
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(Element(PostOnce(server.port, body), "status1"), "Invalid staff ID or password");
    return ProcessorTicks(server.pid) - before;
  };
  long known = ticksFor("1002");
  long unknown = ticksFor("7777");
  // An unknown id must cost at least half as much as a known one, which leaves room for the coarse
  // ticks. With 20 ticks for the known id, 10 pass and 9 do not.
  EXPECT_GE(unknown * 2, known) << "known " << known << " ticks, unknown " << unknown;

  // The fifth wrong password makes the id wait, even with the right one,
  // and an id that does not exist waits the same way.
  for (const char* staffId : {"1002", "7777"}) {
    SCOPED_TRACE(staffId);
    std::string wrong = LogOnBody(kPlainLogOn, "guess");
    wrong.replace(wrong.find("1001"), 4, staffId);
    // This is the fifth failure only because ticksFor has already sent four for each id to the
    // same server. Changing the count there changes what this step tests.
    PostOnce(server.port, wrong);
    std::string right = LogOnBody(kPlainLogOn, "stockroom");
    right.replace(right.find("1001"), 4, staffId);
    std::string reply = PostOnce(server.port, right);
    EXPECT_EQ(Element(reply, "error1"), "true");
    // error1 is true for a wrong password too, so the text is what shows the wait. Only its start
    // is compared, because what follows it is the time left.
    EXPECT_EQ(Element(reply, "status1").rfind("Too many failed log-ons; try again in ", 0), 0u) << reply;
  }
  // Other staff are not held up.
  EXPECT_EQ(Element(PostOnce(server.port, LogOnBody(kPlainLogOn, "counter")), "error1"), "false");
}

TEST_F(DeskServerLimitsTest, LogOnsSentAtOnceGetNoMoreTriesThanOneByOne) {
  Server server(data_);
  std::vector<int> sockets;
  const std::string wrong = LogOnAs("1002", "guess");
  // Without a Connection header HTTP/1.1 keeps the connection open, so the replies are read as
  // single messages and not up to a close.
  std::string request = "POST /wsp/services/ProductDB HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: text/xml\r\n"
                        "Content-Length: " + std::to_string(wrong.size()) + "\r\nSOAPAction: \"\"\r\n\r\n" + wrong;
  for (int i = 0; i < 60; ++i) sockets.push_back(Connect(server.port));
  // All connections exist before the first request goes out, so the log-ons reach the server close
  // together.
  for (int s : sockets) ::send(s, request.data(), request.size(), MSG_NOSIGNAL);
  int checked = 0, held = 0;
  for (int s : sockets) {
    const std::string status = Element(test_support::ReadHttpMessage(s, test_support::HttpMessageKind::kReply), "status1");
    ::close(s);
    if (status == "Invalid staff ID or password") ++checked;
    if (status.rfind("Too many failed log-ons", 0) == 0) ++held;
  }
  // Which of the requests get the five tries does not matter, only how many. With the 55 held back
  // they make up all 60, so none went without one of the two answers.
  EXPECT_EQ(checked, 5);
  EXPECT_EQ(held, 55);
}

TEST_F(DeskServerLimitsTest, StaffIdsLongerThanAnyAreRefusedBeforeTheyAreKept) {
  NoQuarantine quarantine;
  Server server(data_);
  ASSERT_NE(server.port, 0);
  // An id of 65 characters is refused with the same words as a wrong password.
  EXPECT_EQ(Element(PostOnce(server.port, LogOnAs(std::string(65, '1'), "counter")), "status1"),
            "Invalid staff ID or password");
  std::string id(1 << 20, 'a');
  // Three long ids go first, so that one-time growth of the server is over before the first
  // measurement.
  for (int i = 0; i < 3; ++i) PostOnce(server.port, LogOnAs(id + std::to_string(i), "guess"));
  long before = ResidentKilobytes(server.pid);
  for (int i = 0; i < 60; ++i) {
    // Each round turns one more a into b, so every id differs from those before it. If the server
    // kept them, 60 ids of 1 MiB would exceed the 25 MiB allowed.
    id[i % id.size()] = 'b';
    EXPECT_EQ(Element(PostOnce(server.port, LogOnAs(id, "guess")), "error1"), "true");
  }
  long after = ResidentKilobytes(server.pid);
  EXPECT_LT(after - before, 25 * 1024) << "resident " << before << " kB, then " << after << " kB";
  // The staff ids of the demo still log on.
  EXPECT_EQ(Element(PostOnce(server.port, LogOnBody(kPlainLogOn, "counter")), "error1"), "false");
}

TEST_F(DeskServerLimitsTest, RefusedLogOnsAndLogOffsAreLoggedByCommandOnly) {
  Server server(data_);
  const std::string longText(100000, 'z');
  // The long text is the staff id here and the password in the next call, so both fields are shown
  // to stay out of the log.
  PostOnce(server.port, LogOnAs(longText, "guess"));
  PostOnce(server.port, LogOnAs("1001", longText));
  PostOnce(server.port, LogOffBody(longText));
  const std::string path = "\"path\":\"/wsp/services/ProductDB\"";
  EXPECT_EQ(LogText(data_), "{\"command\":128," + path + ",\"refused\":\"Invalid staff ID or password\"}\n"
                            "{\"command\":128," + path + ",\"refused\":\"Invalid staff ID or password\"}\n"
                            "{\"command\":24," + path + ",\"refused\":\"Invalid session\"}\n");

  // A log-on and a log-off that hold are written with their texts.
  const std::string session = SessionOf(PostOnce(server.port, LogOnBody(kPlainLogOn, "counter")));
  ASSERT_FALSE(session.empty());
  PostOnce(server.port, LogOffBody(session));
  const std::string log = LogText(data_);
  EXPECT_NE(log.find("\"strPara2\":\"1001\""), std::string::npos) << log;
  EXPECT_NE(log.find("{\"boolPara1\""), std::string::npos) << log;
  // Searches the whole log once more, now that accepted requests, which are written with their
  // texts, have been added.
  EXPECT_EQ(log.find("zzz"), std::string::npos);
}

using Outcome = test_support::ProgramRun;

Outcome RunDeskServer(std::vector<std::string> args) {
  // args is the function's own copy, so the caller's list stays without the program path. The
  // tests still use that list afterwards.
  args.insert(args.begin(), BQ_DESKSERVER);
  return test_support::RunProgram(std::move(args));
}

TEST_F(DeskServerLimitsTest, CommandLineIsCheckedBeforeTheDataFolderIsTouched) {
  const char* options[] = {"--data", "--listen", "--backend-name", "--generate-list", "--discovery",
                           "--server-name", "--warehouse", "--help", "cradle"};
  Outcome help = RunDeskServer({"--help"});
  EXPECT_EQ(help.status, 0);
  for (const char* option : options) EXPECT_NE(help.out.find(option), std::string::npos) << option;

  Outcome cradleHelp = RunDeskServer({"cradle", "--help"});
  EXPECT_EQ(cradleHelp.status, 0);
  for (const char* option : {"--device", "--port", "--no-sync-end"})
    EXPECT_NE(cradleHelp.out.find(option), std::string::npos) << option;

  const std::vector<std::vector<std::string>> refused = {
      {"--data", data_, "--listen", "127.0.0.1:abc"},   {"--data", data_, "--listen", "127.0.0.1:80x"},
      {"--data", data_, "--listen", "127.0.0.1:99999"}, {"--data", data_, "--listen", "127.0.0.1:"},
      {"--data", data_, "--listen", "0.0.0.0:0"},       {"--data", data_, "--listen", "localhost"},
      {"--data", data_, "--discovery", "127.0.0.1:x"},  {"--data", data_, "--generate-list", "customer:many"},
      {"--data", data_, "--frobnicate"},                {"--data", data_, "--help-me"},
      {"--data"},                                       {"cradle", "--device", data_, "--frobnicate"},
  };
  for (const std::vector<std::string>& args : refused) {
    // Names the row by its last argument, so no row may be empty.
    SCOPED_TRACE(args.back());
    Outcome run = RunDeskServer(args);
    // A refused command line ends with status 2 and the usage on the error stream, whereas asking
    // for help ends with 0 and prints to standard output.
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_NE(run.err.find("usage: deskserver"), std::string::npos) << run.err;
    // Checked after every run, so the trace names the first row that created the folder.
    EXPECT_FALSE(std::filesystem::exists(data_));
  }
}

}  // namespace
