// The open sales document commands: the open invoices and their detail,
// the estimates and their detail, and the undeposited payments (each the
// demo company's and the handheld's uploads, as long as they are open).
#pragma once

struct soap;
class ns1__ParaList;

// The reply to an open sales document command (141, 171, 172, 176, 177),
// or null for any other.
ns1__ParaList* DispatchSalesDocumentCommand(struct soap* soap, ns1__ParaList* in);
