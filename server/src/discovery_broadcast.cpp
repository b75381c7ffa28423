// Server discovery: the broadcast, the replies and the host-name choice.
#include "server/discovery.h"

#include "app/appdata.h"
#include "mfc/waitcursor.h"
#include "server/discovery_dialogs.h"
#include "server/netconfig.h"
#include "wince/codepage.h"
#include "wince/winsock.h"

#include <cstring>

namespace {

// Splits at the first "]" and drops what comes before the first "[".
CString TakeGroup(const CString& text, CString& rest) {
  // Without a "]" the head stays empty and the rest is the whole text, so later calls on that rest
  // find nothing either and a malformed reply ends up with empty fields.
  int close = text.Find(u']');
  CString head;
  if (close < 0) {
    rest = text;
  } else {
    head = text.Left(close);
    rest = text.Mid(close + 1);
  }
  // A group without "[" is returned whole; with one, "x[Shop" gives "Shop".
  int open = head.Find(u'[');
  return open < 0 ? head : head.Mid(open + 1);
}

}  // namespace

// Digits only, so signs and blanks are refused. The limit of five characters keeps the sum at
// 99999 or less, well inside a long; "70000" passes it and is then refused by the range, as is
// "0".
BOOL IsServerPortText(const CString& port) {
  if (port.IsEmpty() || port.GetLength() > 5) return FALSE;
  long value = 0;
  for (int i = 0; i < port.GetLength(); ++i) {
    if (port[i] < u'0' || port[i] > u'9') return FALSE;
    value = value * 10 + (port[i] - u'0');
  }
  return value >= 1 && value <= 65535;
}

// Accepts a host name or a complete IPv4 address. A text of digits and dots alone must parse as an
// address, so "10.1" is refused, while "shop-10.1" passes as a name.
BOOL IsServerAddressText(const CString& address) {
  if (address.IsEmpty()) return FALSE;
  bool dotted = true;
  for (int i = 0; i < address.GetLength(); ++i) {
    const TCHAR c = address[i];
    const bool digit = c >= u'0' && c <= u'9';
    const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
    if (!digit && !letter && c != u'.' && c != u'-' && c != u'_') return FALSE;
    if (!digit && c != u'.') dotted = false;
  }
  if (!dotted) return TRUE;
  in_addr parsed{};
  return inet_pton(AF_INET, wince::ToAnsi(std::u16string_view(address.GetString())).c_str(), &parsed) == 1;
}

// Reads three groups in order, each from what the one before left over. "[shop:4001][Main][true]"
// gives address "shop", port "4001", name "Main" and warehouse "true". Without a colon the first
// group is taken as the port and the address stays empty, which CollectDiscoveryReplies then
// refuses.
DiscoveryReply ParseDiscoveryReply(const CString& text) {
  DiscoveryReply reply;
  CString rest;
  CString field1 = TakeGroup(text, rest);
  int colon = field1.Find(u':');
  if (colon < 0) {
    reply.port = field1;
  } else {
    reply.address = field1.Left(colon);
    reply.port = field1.Mid(colon + 1);
  }
  CString after;
  reply.name = TakeGroup(rest, after);
  CString ignored;
  reply.warehouse = TakeGroup(after, ignored);
  return reply;
}

// The lists are parallel: entry i of each describes the same server, so they must grow together.
// The key covers all four fields, so a server that answers both broadcasts is listed once.
BOOL DiscoveredServers::Add(const DiscoveryReply& reply) {
  CString key = reply.address + reply.port + reply.name + reply.warehouse;
  for (int i = 0; i < keys.GetSize(); ++i)
    if (keys[i] == key) return FALSE;
  keys.Add(key);
  addresses.Add(reply.address);
  ports.Add(reply.port);
  names.Add(reply.name);
  warehouses.Add(reply.warehouse);
  return TRUE;
}

void CollectDiscoveryReplies(unsigned short detectPort, DiscoveredServers& servers) {
  SOCKET s = socket(AF_INET, SOCK_DGRAM, 0);
  if (s == INVALID_SOCKET) return;
  // Winsock refuses a send to the broadcast address unless this option is set.
  int on = 1;
  setsockopt(s, SOL_SOCKET, SO_BROADCAST, reinterpret_cast<const char*>(&on), sizeof on);
  sockaddr_in target{};
  target.sin_family = AF_INET;
  target.sin_port = htons(detectPort);
  target.sin_addr.s_addr = htonl(INADDR_BROADCAST);

  char buffer[kDiscoveryReplyMax];
  // The request goes out twice because a datagram may be lost. Each pass takes up to ten replies
  // and ends at the first second of silence, so with no server about the search lasts some two
  // seconds.
  for (int pass = 0; pass < 2; ++pass) {
    sendto(s, kDiscoveryRequest, std::strlen(kDiscoveryRequest), 0, reinterpret_cast<const sockaddr*>(&target),
           sizeof target);
    for (int attempt = 0; attempt < 10; ++attempt) {
      // Rebuilt on each attempt, since select overwrites the set with its result.
      fd_set readable;
      FD_ZERO(&readable);
      FD_SET(static_cast<int>(s), &readable);
      timeval wait{1, 0};
      if (select(0, &readable, nullptr, nullptr, &wait) <= 0) break;
      int n = recv(s, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      CString text(wince::FromAnsi(std::string_view(buffer, static_cast<size_t>(n))).c_str());
      // A reply that names no server to reach would be stored as one.
      const DiscoveryReply reply = ParseDiscoveryReply(text);
      if (IsServerAddressText(reply.address) && IsServerPortText(reply.port)) servers.Add(reply);
    }
  }
  closesocket(s);
}

// FALSE when no server answered or the user chose none; the stored connection is then left alone.
// A single server is taken without asking.
BOOL DiscoverServers(CAppData& app) {
  DiscoveredServers servers;
  {
    // The block ends the wait cursor before a dialog can open.
    CWaitCursor wait;
    CollectDiscoveryReplies(static_cast<unsigned short>(app.m_nServerDetectPort & 0xFFFF), servers);
  }
  const int count = static_cast<int>(servers.addresses.GetSize());
  if (count == 0) return FALSE;
  int chosen = 0;
  if (count > 1) {
    CServerListDlg list(nullptr);
    list.m_pAddresses = &servers.addresses;
    list.m_pPorts = &servers.ports;
    list.m_pNames = &servers.names;
    list.m_pWarehouses = &servers.warehouses;
    if (list.DoModal() != IDOK || list.m_nSelected < 0 || list.m_nSelected >= count) return FALSE;
    chosen = list.m_nSelected;
  }
  SetServerConnection(app, ChooseServerAddress(app, servers.addresses[chosen]), servers.ports[chosen]);
  return TRUE;
}

// A dotted address comes back unchanged, without a lookup, and so does a name that cannot be
// resolved to IPv4.
CString ChooseServerAddress(CAppData& /*app*/, LPCTSTR pszName) {
  CString name(pszName);
  std::string ansi = wince::ToAnsi(std::u16string_view(name.GetString(), name.GetLength()));
  in_addr dotted{};
  if (inet_pton(AF_INET, ansi.c_str(), &dotted) == 1) return name;

  hostent* host = nullptr;
  {
    CWaitCursor wait;
    host = gethostbyname(ansi.c_str());
  }
  if (host == nullptr || host->h_length != 4 || host->h_addr_list == nullptr || host->h_addr_list[0] == nullptr)
    return name;

  CAddressListDlg dlg(nullptr);
  dlg.m_strPrompt = CString(u"Please choose Address for server:") + name;
  for (int i = 0; host->h_addr_list[i] != nullptr; ++i) {
    // inet_ntoa reuses one buffer, so its text is copied into the list before the next round.
    in_addr one;
    std::memcpy(&one, host->h_addr_list[i], sizeof one);
    dlg.m_items.Add(CString(inet_ntoa(one)));
  }
  // At least one entry is present, as an empty address list returned earlier. One address is taken
  // unasked; with three, cancelling the dialog takes the last, index 2.
  const int count = static_cast<int>(dlg.m_items.GetSize());
  if (count > 1 && dlg.DoModal() == IDOK) return dlg.m_strChosen;
  return dlg.m_items[count - 1];
}
