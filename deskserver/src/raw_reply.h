// An HTTP reply written straight onto a connection, which then ends: for
// what is not a SOAP reply (not found, too large, too busy, scripted bodies).
#pragma once

#include <string>

struct soap;

// Writes the reply on the socket, saying the connection closes.
void WriteRawReply(int socket, int status, const std::string& body = std::string());

// The same on a served connection, which it ends; returns SOAP_STOP for the
// service to return.
int SendRawReply(struct soap* soap, int status, const std::string& body = std::string());
