// The documents that name a customer or a vendor by its full name, and the
// walk that finds or renames those not sent yet.
#pragma once

#include "mfc/cstring.h"
#include "wince/dbase.h"

#include <cstddef>
#include <set>
#include <span>
#include <utility>
#include <vector>

class CAppData;
class CRecord;
class CTable;

// Documents of a table that name a record of a list by its full name, and
// their status.
struct NamingDocuments {
  CTable& (*table)(CAppData& app);
  WORD wNameProp;
  // The upload status; 0 for a table whose flag wSentProp says it went.
  WORD wStatusProp;
  WORD wSentProp = 0;
  // A payee may be of any of the payee lists: it follows a rename only
  // while no other of them holds the old name (it may be that one's).
  BOOL (*heldElsewhere)(CAppData& app, const CString& name) = nullptr;
};

// Invoices, estimates, received payments, payments to deposit and time
// records name their customer; orders, bills and bill payments their
// vendor; checks, card charges and check register entries their payee, a
// customer or a vendor among others.
std::span<const NamingDocuments> CustomerNamingDocuments();
std::span<const NamingDocuments> VendorNamingDocuments();
// Checks, card charges, register entries, bill payments, received payments
// and payments to deposit name accounts in their headers (expense lines in
// lines of their own).
std::span<const NamingDocuments> AccountNamingDocuments();

// The rows of one table's documents not sent yet that name the name
// exactly; with bKeepAwaited, one whose answer is awaited is left out (it
// goes again unchanged). FALSE when the table could not be read.
BOOL FindDocumentsNaming(CAppData& app, const NamingDocuments& documents, const CString& name, std::vector<CEOID>& rows,
                         BOOL bKeepAwaited = FALSE);

// The name a waiting document carries while a list download has given its
// entry's old name to another entry (names swapped on the server) and not
// yet brought the entry under its new one. It is made of the entry's list
// id, so that the download finds the documents again after a stop or a
// restart; such a document is held back from the uploads, which would send
// it to no entry the server holds.
CString DisplacedName(const CString& listId);
BOOL IsDisplacedName(const CString& name);

// Documents a run of renames has moved already, by their place in the
// naming and their row.
using MovedDocuments = std::set<std::pair<size_t, CEOID>>;

// The name or item code a document carries while a list download has given
// its entry's old one to another entry; empty when it carries none.
CString DisplacedNameIn(const CRecord& record);

// The documents not sent yet that name the old name take the new one; with
// pMoved, one moved before in the same run stays where it went (names
// swapped move each document once). FALSE when one could not be written.
BOOL RenameInDocuments(CAppData& app, std::span<const NamingDocuments> naming, const CString& was, const CString& name,
                       BOOL bKeepAwaited = FALSE, MovedDocuments* pMoved = nullptr);
