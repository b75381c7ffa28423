// "127.x.x.x:PORT" as a socket address; only loopback is ever served.
#pragma once

#include <netinet/in.h>

#include <string>

// False unless the text is a dotted loopback address, a colon and a port
// of digits only (0 taking a free port when portZeroAllowed).
bool ParseLoopbackAddress(const std::string& text, bool portZeroAllowed, sockaddr_in& out);
