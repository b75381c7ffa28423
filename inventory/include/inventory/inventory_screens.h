// The inventory screens as the centre pages' zones open them: the lists
// they need first, then the screen.
#pragma once

class CAppData;
struct ProgramServices;

void RunStockCheck(CAppData& app);
void RunInventoryCheck(CAppData& app);
void RunItemCheck(CAppData& app);
void RunInventoryReport(CAppData& app);

// Incoming and outgoing stock transfers: the header, then the line-item
// screen with the header's values.
void RunIncomingTransfer(CAppData& app);
void RunOutgoingTransfer(CAppData& app);

// The line-item screen's way back to the transfer header and list (kinds 6
// and 7 of the document screens).
void WireStockTransferDocuments(ProgramServices& services);
