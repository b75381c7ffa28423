// One round of a load campaign handheld: the documents its screens would
// store, the uploads and downloads of a synchronisation run that sends them,
// and the count of those that reached the server.
#pragma once

#include <vector>

#include "upload_kinds.h"

class CAppData;
class CDownloadProgressDlg;

// The local ids of the documents stored this round, by kind.
struct RoundDocuments {
  std::vector<short> ids[KIND_COUNT];
  // The invoice the round leaves open, for the next round to pay.
  short leftOpen = 0;
};

// Stores the round's documents, each waiting to be sent: two invoices, one
// paid in full now and one left open for the next round, a full payment
// of the first and of the invoice the last round left open (leftOpen, 0
// for none), each with its deposit, a check, a card charge, a
// register deposit, a purchase order with the bill that covers it and the
// bill's payment, a stock transfer each way and a finished time record.
// The invoices' numbers and the time record's notes name the handheld and
// the local id: a time record travels without its id, and the server tells
// such records apart only by what they hold.
// Every round settles what it opens, so that the company's open invoices,
// which every handheld's refresh lists, stay as many as the handhelds
// rather than growing with the rounds.
RoundDocuments SaveRoundDocuments(CAppData& app, int handheld, short leftOpen);

// Queues the uploads of every waiting document (with the refreshes of the
// open documents they change) and the customer, vendor and item downloads.
void QueueRound(CAppData& app, CDownloadProgressDlg& dlg);

// Adds to sent[kind] the round's documents that reached the server: marked
// sent, or gone from the handheld because the server no longer lists them
// as open (a document that failed stays, marked failed).
void CountSent(CAppData& app, const RoundDocuments& documents, int sent[KIND_COUNT]);
