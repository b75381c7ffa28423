// The Company page's checks and credit card charges: the header first, then
// the line-item screen with the header taken into its document; and the
// line-item screen's way back to the header and to the kind's list.
#pragma once

#include "app/services.h"

class CAppData;
class CBankingHeaderDlg;
class CRecord;

void RunCardCharge(CAppData& app);
void RunCheck(CAppData& app);

// The header fields of a check or charge: handed to its header dialog, and
// taken back from it (the total is shown there, never taken back).
void HandHeaderIn(const CRecord& document, CBankingHeaderDlg& header);
void TakeHeaderBack(const CBankingHeaderDlg& header, CRecord& document);

// Kinds 2 and 3 of the line-item screen's document screens.
void WireBankingDocuments(CDocumentScreens& screens);
