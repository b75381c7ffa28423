// The SOAP link's trace channel ("soap"): an outline of each request and
// reply. Only the command, numbers, flags and the shape of the lists are
// written; no text field, header or endpoint credential ever is, so that no
// password or session text reaches the trace.
#pragma once

class ns1__ParaList;

void TraceSoapRequest(const char* endpoint, const ns1__ParaList* request);
void TraceSoapReply(int result, const ns1__ParaList* reply);
