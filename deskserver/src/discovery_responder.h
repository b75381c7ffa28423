// The discovery responder: answers the handheld's broadcast on the
// detection port with "[address:port][name][flag]".
#pragma once

#include <string>

struct DiscoveryOptions {
  std::string listen;  // ADDRESS:PORT of the detection socket; empty: none
  std::string name = "Brookmere Desk";
  bool warehouse = false;
};
DiscoveryOptions& Discovery();

// The reply that names the service at host:port.
std::string DiscoveryReplyText(const std::string& host, int port);
// Starts the responder thread when a detection address was given; false
// (with a message on standard error) when it cannot listen.
bool StartDiscoveryResponder(const std::string& serviceHost, int servicePort);
