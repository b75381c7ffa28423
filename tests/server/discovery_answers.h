// A stand-in for the servers on the network that answer a discovery.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "sync_test_fixture.h"
#include "wince/winsock.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// Answers the discovery datagrams on a loopback detection port of this test
// run with the given replies, in order, until it is destroyed.
class DiscoveryAnswers {
 public:
  DiscoveryAnswers(int port, std::vector<std::string> replies) : m_replies(std::move(replies)) {
    m_socket = socket(AF_INET, SOCK_DGRAM, 0);
    int on = 1;
    setsockopt(m_socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, "127.255.255.255", &address.sin_addr);
    m_bound = bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    if (m_bound) m_thread = std::thread([this] { Serve(); });
  }
  ~DiscoveryAnswers() {
    m_stop = true;
    if (m_thread.joinable()) m_thread.join();
    close(m_socket);
  }
  DiscoveryAnswers(const DiscoveryAnswers&) = delete;
  DiscoveryAnswers& operator=(const DiscoveryAnswers&) = delete;
  bool bound() const { return m_bound; }

 private:
  void Serve() {
    while (!m_stop) {
      pollfd readable{m_socket, POLLIN, 0};
      if (poll(&readable, 1, 50) <= 0) continue;
      char buffer[256];
      sockaddr_in from{};
      socklen_t length = sizeof from;
      if (recvfrom(m_socket, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &length) <= 0) continue;
      // Connected to the asker, so that a plain write sends to it.
      const int replier = socket(AF_INET, SOCK_DGRAM, 0);
      if (connect(replier, reinterpret_cast<sockaddr*>(&from), length) == 0) {
        for (const std::string& reply : m_replies)
          EXPECT_EQ(write(replier, reply.data(), reply.size()), static_cast<ssize_t>(reply.size()));
      }
      close(replier);
    }
  }
  std::vector<std::string> m_replies;
  int m_socket = -1;
  bool m_bound = false;
  std::atomic<bool> m_stop{false};
  std::thread m_thread;
};

// A sync test whose discoveries go to loopback, on a detection port of its
// own (its base plus the process id, so that parallel runs do not meet),
// with a server set that a discovery may replace.
class DiscoveryTest : public SyncTest {
 protected:
  explicit DiscoveryTest(int portBase) : m_portBase(portBase) {}
  int DetectPort() const { return m_portBase + static_cast<int>(getpid() % 20000); }
  void SetUp() override {
    SyncTest::SetUp();
    wince::SetBroadcastTarget("127.255.255.255");
    app_->m_nServerDetectPort = DetectPort();
    app_->m_strServerAddress = u"127.0.0.7";
    app_->m_strServerPort = u"3005";
  }
  void TearDown() override {
    wince::SetBroadcastTarget("");
    SyncTest::TearDown();
  }

 private:
  const int m_portBase;
};
