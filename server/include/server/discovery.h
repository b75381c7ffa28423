// Finding the desktop server on a wireless network by a UDP broadcast, and
// turning a server's host name into one dotted address.
#pragma once

#include "mfc/collections.h"
#include "mfc/cstring.h"

class CAppData;

// The datagram every listening desktop server answers (no zero byte).
constexpr const char kDiscoveryRequest[] = "Brookmere Lookfor pcServer.\r\n";
constexpr int kDiscoveryReplyMax = 1024;

// One reply "[address:port][name][flag]"; missing separators give the
// fields the reply rules give (possibly empty), anything after the third
// group is ignored.
struct DiscoveryReply {
  CString address;
  CString port;
  CString name;
  CString warehouse;
};
DiscoveryReply ParseDiscoveryReply(const CString& text);

// The distinct replies of one discovery, in the order they arrived.
struct DiscoveredServers {
  CStringArray addresses;
  CStringArray ports;
  CStringArray names;
  CStringArray warehouses;
  CStringArray keys;
  // Appends the reply unless an equal one came before; TRUE when added.
  BOOL Add(const DiscoveryReply& reply);
};

// A port text that names a port: digits only, 1 to 65535.
BOOL IsServerPortText(const CString& port);
// An address text that can name a server: a host name of letters, digits,
// dots, hyphens and underscores, and a well-formed IPv4 address when it is
// made of digits and dots alone.
BOOL IsServerAddressText(const CString& address);

// Two broadcast passes on the detection port; one server is taken at once,
// several are offered in the server list. TRUE when a server was chosen and
// stored as the state object's server address and port.
BOOL DiscoverServers(CAppData& app);
// Collects the replies only (both passes, up to 10 one-second waits each);
// a reply without a usable address and port is left out.
void CollectDiscoveryReplies(unsigned short detectPort, DiscoveredServers& servers);

// A dotted address is returned unchanged, a host name is resolved (several
// addresses are offered in the address list); a name that does not resolve
// to IPv4 addresses is returned as given.
CString ChooseServerAddress(CAppData& app, LPCTSTR pszName);
