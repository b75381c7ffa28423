// A server on loopback that answers every request with the bytes it was
// given, for the targets that read a reply as the program does: the whole
// exchange, through the program's own connection.
#pragma once

#include <string>

namespace fuzz {

class ReplyServer {
 public:
  // Listens on 127.0.0.1 at a free port and serves from a thread of its own
  // until the program ends.
  ReplyServer();
  int port() const { return port_; }
  // The bytes every following request is answered with.
  void SetReply(std::string reply);

 private:
  int port_ = 0;
};

}  // namespace fuzz
