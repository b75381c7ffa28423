// The bill commands: the unpaid bill list and its detail (the demo
// company's bills and the bills the handheld uploaded, less what the bill
// payments uploaded since pay of them), and the checks made on an uploaded
// bill or bill payment before it is stored.
#pragma once

struct soap;
class ns1__ParaList;

// The reply to a bill command (160, 162, 163, 164), or null for any other.
ns1__ParaList* DispatchBillCommand(struct soap* soap, ns1__ParaList* in);
