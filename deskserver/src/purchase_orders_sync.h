// The purchase order commands: the open order list and its detail (the demo
// company's orders and the orders the handheld uploaded, each open until the
// uploaded bills received against it cover its total), and the order upload
// with the values the handheld takes back.
#pragma once

#include <string>

struct soap;
class ns1__ParaList;

// The reply to a purchase order command (114, 153, 155), or null for any other.
ns1__ParaList* DispatchPurchaseOrderCommand(struct soap* soap, ns1__ParaList* in);

// The order of that server id is still open: bills may be received against it.
bool IsPurchaseOrderOpen(const std::string& txnId);
