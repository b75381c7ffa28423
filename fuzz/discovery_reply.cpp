// A discovery reply as it comes off the network: any bytes, at most one
// datagram's worth, read as device text.
#include "fuzz_support.h"

#include "server/discovery.h"
#include "wince/codepage.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  size = std::min<size_t>(size, kDiscoveryReplyMax);
  CString text(fuzz::DeviceText(data, size).c_str());
  DiscoveredServers servers;
  servers.Add(ParseDiscoveryReply(text));
  servers.Add(ParseDiscoveryReply(text));
  return 0;
}
