// The list download: one local list (or one list's share of a shared table)
// filled page by page in the order of the full names, with a mark after
// every stored record so that an interrupted download resumes behind it.
#include "app/appdata.h"
#include "app/naming_documents.h"
#include "app/settings_store.h"
#include "app/table_walk.h"
#include "server/call_executor.h"
#include "server/list_download_marks.h"
#include "server/logon.h"
#include "server/name_value_mapping.h"
#include "server/row_index.h"
#include "server/upload_kinds.h"
#include "server/sync_new_components.h"
#include "server/sync_progress_dlg.h"
#include "store/answer_wait.h"
#include "store/document_status.h"
#include "store/document_tables.h"
#include "store/record_write.h"
#include "wince/device.h"

#include "soapH.h"

#include <algorithm>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace {

const int kPageSize = 100;
const TCHAR kDownloadSection[] = u"download";

// Removes a row; a failure (a full disk) is told as a failed add is.
BOOL DeleteRow(CTable& table, CEOID oid) {
  if (table.GetDatabase().DeleteRecord(oid)) return TRUE;
  ShowLastError(u"DeleteRecord");
  return FALSE;
}

// The list's rows a fresh start found. Each goes when the server's entry of
// it is stored, and those the server no longer lists go when the list is
// whole; an entry left out as unfit keeps its old row. The store gives a
// new row a higher object id than any before it, so the old rows are the
// list's rows up to the highest id the start found, which is kept beside
// the mark for a resumed download.
struct OldRows {
  CEOID last = 0;  // 0: none
  CRowIndex byKey;
  int count = 0;
  bool Holds(CEOID oid) const { return oid != 0 && oid <= last; }
};

// The list's rows that name index entries point to (full name and object
// id): names made on the handheld and not yet on the server, so not in the
// server's list either.
using KeptRows = std::vector<std::pair<CString, CEOID>>;
KeptRows UnsentNames(CAppData& app, CTable& table, const CRecord& layout, WORD wTypeProp, const CString& listName) {
  KeptRows rows;
  const WORD nameProp = NewNameProp(table.GetDbType());
  if (nameProp == 0) return rows;
  CNameIndexArray entries;
  app.m_nameIndexTable.ReadNameIndexEntries(entries, NAMEINDEX_DB, static_cast<LONG>(table.GetDbType()));
  for (INT_PTR i = 0; i < entries.GetSize(); ++i) {
    CRecord row(layout);
    if (!table.FindByString(&row, nameProp, entries[i].GetStringValue(NAMEINDEX_FULLNAME), TRUE)) continue;
    if (wTypeProp == 0 || row.GetStringValue(wTypeProp) == listName)
      rows.emplace_back(row.GetStringValue(LIST_FULLNAME), table.GetDatabase().GetCurrOid());
  }
  return rows;
}

bool IsKept(const KeptRows& kept, CEOID oid) {
  for (const auto& row : kept)
    if (row.second == oid) return true;
  return false;
}

// Names are one name without regard to case.
bool SameName(const CString& a, const CString& b) { return !b.IsEmpty() && a.CompareNoCase(b) == 0; }

// An entry's key: its full name, or the layout's key where the server's
// list gives none.
CString EntryKey(const CRecord& record) {
  const CString fullName = record.GetStringValue(LIST_FULLNAME);
  return !fullName.IsEmpty() ? fullName : record.m_keyField.m_strValue;
}
CString EntryListId(const CRecord& record) { return record.GetStringValue(LIST_LISTID); }

// The row oid, read into probe, gives want as text(probe).
template <class Text>
BOOL RowReads(CTable& table, CRecord& probe, CEOID oid, const CString& want, Text text) {
  return table.GetDatabase().SeekToRecord(oid) && table.ReadCurrent(&probe) && text(probe) == want;
}

// The object ids of the list's rows.
void ListRowIds(CTable& table, WORD wTypeProp, const CString& listName, CDWordArray& oids) {
  if (wTypeProp != 0) {
    CCeDBProp value(wTypeProp, CEVT_LPWSTR);
    value.SetString(listName);
    table.FindIdsWhere(oids, value);
  } else if (table.Open(0)) {
    CCeDBDatabase& db = table.GetDatabase();
    for (BOOL more = db.SeekFirst(); more; more = db.SeekNext()) oids.Add(db.GetCurrOid());
  }
}

// Reads the list's rows once: all by the server's list id (a name renamed
// on the server while its list is read comes again under its new name, and
// its old row goes), and the old ones but the kept by their key. A fresh
// start takes every row as old.
void IndexListRows(CTable& table, CRecord& probe, WORD wTypeProp, const CString& listName, const KeptRows& kept,
                   BOOL fresh, CRowIndex& byId, OldRows& old) {
  CDWordArray oids;
  ListRowIds(table, wTypeProp, listName, oids);
  CCeDBDatabase& db = table.GetDatabase();
  for (INT_PTR i = 0; i < oids.GetSize(); ++i) {
    const CEOID oid = oids[i];
    if (!db.SeekToRecord(oid) || !table.ReadCurrent(&probe)) continue;
    const CString id = EntryListId(probe);
    if (!id.IsEmpty()) byId.Put(id, oid);
    if (fresh) old.last = std::max(old.last, oid);
    if (!old.Holds(oid) || IsKept(kept, oid)) continue;
    old.byKey.Put(EntryKey(probe), oid);
    ++old.count;
  }
}

// The old rows left once the list is whole: the server no longer lists
// them. FALSE when some stay (a full disk); the mark stays with them.
BOOL RemoveOldRows(CTable& table, WORD wTypeProp, const CString& listName, const OldRows& old, const KeptRows& kept) {
  CDWordArray oids;
  ListRowIds(table, wTypeProp, listName, oids);
  for (INT_PTR i = 0; i < oids.GetSize(); ++i)
    if (old.Holds(oids[i]) && !IsKept(kept, oids[i]) && !DeleteRow(table, oids[i])) return FALSE;
  return table.Open(0);
}

// The old row of an entry, by its list id or else by its key; 0 for none.
CEOID OldRowOf(CTable& table, CRecord& probe, const CRowIndex& byId, const OldRows& old, const CString& listId,
               const CString& key) {
  const CEOID byListId = listId.IsEmpty() ? 0 : byId.Find(listId, [&](CEOID oid) {
    return old.Holds(oid) && RowReads(table, probe, oid, listId, EntryListId);
  });
  if (byListId != 0) return byListId;
  return old.byKey.Find(key, [&](CEOID oid) { return RowReads(table, probe, oid, key, EntryKey); });
}

// An unfit entry's old row, copied to a row of this download so that the
// end of the list leaves it; FALSE when the copy could not be stored.
BOOL KeepOldRow(CTable& table, CRecord& probe, CRowIndex& byId, const OldRows& old, const CString& listId,
                const CString& key) {
  const CEOID oid = OldRowOf(table, probe, byId, old, listId, key);
  if (oid == 0) return TRUE;
  CCeDBDatabase& db = table.GetDatabase();
  CRecordWrite write;
  BOOL copied = db.SeekToRecord(oid) && table.ReadCurrent(&probe) && table.AddRecord(&probe);
  const CEOID copy = copied ? db.GetLastOid() : 0;
  copied = copied && DeleteRow(table, oid);
  if (!write.Finish(copied)) {
    if (copied) ShowLastError(u"AddRecord");
    return FALSE;
  }
  const CString id = EntryListId(probe);
  if (!id.IsEmpty()) byId.Put(id, copy, oid);
  return TRUE;
}

// The highest object id of the list's old rows, beside its mark.
CString OldRowsMarkName(LPCTSTR pszLocation, int nCommand) {
  CString name;
  name.Format(u"oldRowsTo%s%d", pszLocation != nullptr ? pszLocation : u"", nCommand);
  return name;
}

// What names the list's entries here, and by which of their values:
// documents name customers, vendors and accounts by their full names, the
// item lines of documents name items by their codes and expense lines
// accounts by their full names. None for the other lists.
struct NamedBy {
  std::span<const NamingDocuments> documents;
  WORD wValueProp = 0;  // 0: nothing follows a rename
  BOOL bItemLines = FALSE;
  BOOL bExpenseLines = FALSE;
};
NamedBy EntriesNamedBy(CAppData& app, CTable& table, const CRecord& layout, const CString& listName) {
  if (&table == &app.m_customerTable) return {CustomerNamingDocuments(), LIST_FULLNAME};
  if (&table == &app.m_vendorTable && listName == u"Vendor") return {VendorNamingDocuments(), LIST_FULLNAME};
  if (&table == &app.m_accountTable) return {AccountNamingDocuments(), LIST_FULLNAME, FALSE, TRUE};
  if (dynamic_cast<const CProductRecord*>(&layout) != nullptr) return {{}, PRODUCT_CODE, TRUE};
  return {};
}

// The list ids of entries whose rows another entry's name took before
// their own entry came (names swapped on the server). Their waiting
// documents carry DisplacedName until the entry comes under its new name,
// in this run or a later one: kept beside the mark, and kept past the
// list's end for an entry the run did not bring.
class CDisplacedEntries {
 public:
  CDisplacedEntries(LPCTSTR pszLocation, int nCommand) {
    m_name.Format(u"displacedIn%s%d", pszLocation != nullptr ? pszLocation : u"", nCommand);
    const CString stored = CSettingsStore::GetString(kDownloadSection, m_name, u"");
    for (int at = 0; at < stored.GetLength();) {
      int end = stored.Find(u'\n', at);
      if (end < 0) end = stored.GetLength();
      if (end > at) m_ids.push_back(stored.Mid(at, end - at));
      at = end + 1;
    }
  }
  bool Holds(const CString& listId) const {
    return !listId.IsEmpty() && std::find(m_ids.begin(), m_ids.end(), listId) != m_ids.end();
  }
  BOOL Add(const CString& listId) {
    if (Holds(listId)) return TRUE;
    m_ids.push_back(listId);
    return Write();
  }
  BOOL Remove(const CString& listId) {
    const auto found = std::find(m_ids.begin(), m_ids.end(), listId);
    if (found == m_ids.end()) return TRUE;
    m_ids.erase(found);
    return Write();
  }

 private:
  BOOL Write() const {
    if (m_ids.empty()) return CSettingsStore::DeleteEntry(kDownloadSection, m_name);
    CString joined;
    for (const CString& id : m_ids) joined += (joined.IsEmpty() ? CString() : CString(u"\n")) + id;
    return CSettingsStore::WriteString(kDownloadSection, m_name, joined);
  }
  CString m_name;
  std::vector<CString> m_ids;
};

// The row of another entry whose name the entry takes: its list id and the
// value its documents name it by, both empty when it is of this entry or
// has no list id.
std::pair<CString, CString> DisplacedRow(CTable& table, CRecord& probe, WORD wValueProp, CEOID oldRow,
                                         const CString& listId) {
  if (!table.GetDatabase().SeekToRecord(oldRow) || !table.ReadCurrent(&probe)) return {};
  const CString otherId = EntryListId(probe);
  if (otherId.IsEmpty() || otherId == listId) return {};
  return {otherId, probe.GetStringValue(wValueProp)};
}

// The value the handheld knew the entry by: its held row's, or the name
// its documents took when another entry's name took its row. Empty for
// none.
CString FormerValue(CTable& table, CRecord& probe, WORD wValueProp, CEOID held, const CString& listId,
                    const CDisplacedEntries& displaced) {
  if (held != 0)
    return table.GetDatabase().SeekToRecord(held) && table.ReadCurrent(&probe) ? probe.GetStringValue(wValueProp)
                                                                               : CString();
  return displaced.Holds(listId) ? DisplacedName(listId) : CString();
}

// Whether the document of the local id waits here to go up and may change:
// not sent (not even half), and no answer to its upload awaited.
bool DocumentWaits(CAppData& app, short sDocId) {
  for (const DocumentUpload& upload : DocumentUploads()) {
    CTable& table = upload.table(app);
    CRecord document(*table.GetLayout());
    if (!table.FindByShort(&document, upload.localIdProp, sDocId, TRUE)) continue;
    const short status = document.GetShortValue(upload.statusProp);
    CAnswerWaitTable waits;
    return status != DOC_SENT && status != DOC_PARTIAL_SENT && !waits.Holds(table, sDocId);
  }
  return false;
}

// The lines (item or expense) of the documents waiting here that name the
// old code or account take the new one; a line moved before in the run
// stays where it went. FALSE when one could not be written.
BOOL RenameInWaitingLines(CAppData& app, CLineTable& lines, const CString& was, const CString& code,
                          MovedDocuments& moved) {
  // A place in the moved set past any document naming's, one per table.
  const size_t kLines = static_cast<size_t>(-1) - lines.GetDbType();
  std::vector<std::pair<CEOID, short>> naming;
  if (lines.HasRows() > 0 && lines.Open(0)) {
    CCeDBDatabase& db = lines.GetDatabase();
    for (BOOL more = db.SeekFirst(); more; more = db.SeekNext()) {
      CCeDBRecord row;
      if (!db.ReadCurrRecord(&row)) return FALSE;
      const CCeDBProp* named = row.GetPropFromIdent(LINE_CODE);
      const CCeDBProp* owner = row.GetPropFromIdent(LINE_DOC_ID);
      if (named == nullptr || named->GetType() != CEVT_LPWSTR || was != named->GetString()) continue;
      if (owner != nullptr && owner->GetType() == CEVT_I2) naming.emplace_back(db.GetCurrOid(), owner->GetShort());
    }
  }
  for (const auto& [oid, docId] : naming) {
    if (moved.count({kLines, oid}) != 0 || !DocumentWaits(app, docId)) continue;
    moved.insert({kLines, oid});
    CCeDBProp renamed(LINE_CODE, CEVT_LPWSTR);
    renamed.SetString(code);
    CCeDBRecord change;
    change.AddProp(&renamed);
    if (!lines.GetDatabase().SeekToRecord(oid) || !lines.GetDatabase().WriteCurrRecord(&change)) return FALSE;
  }
  return TRUE;
}

// Where the server renamed an entry, what waits here to go up under the old
// name (or code) takes the new one, as the server now knows it. One whose
// answer is awaited goes again unchanged. FALSE when one could not be
// written.
BOOL FollowRename(CAppData& app, const NamedBy& namedBy, const CString& was, const CString& now,
                  MovedDocuments& moved) {
  if (was.IsEmpty() || now.IsEmpty() || was == now) return TRUE;
  CLineItemTable itemLines;
  CExpenseLineTable expenseLines;
  if ((namedBy.documents.empty() || RenameInDocuments(app, namedBy.documents, was, now, TRUE, &moved)) &&
      (!namedBy.bItemLines || RenameInWaitingLines(app, itemLines, was, now, moved)) &&
      (!namedBy.bExpenseLines || RenameInWaitingLines(app, expenseLines, was, now, moved)))
    return TRUE;
  ShowLastError(u"WriteRecordProps");
  return FALSE;
}

}  // namespace

CString ListDownloadMarkName(LPCTSTR pszLocation, int nCommand) {
  CString name;
  name.Format(u"lastIDItem%s%d", pszLocation != nullptr ? pszLocation : u"", nCommand);
  return name;
}

CString ReadListDownloadMark(LPCTSTR pszLocation, int nCommand) {
  return CSettingsStore::GetString(kDownloadSection, ListDownloadMarkName(pszLocation, nCommand), u"");
}

BOOL HasListDownloadMark(LPCTSTR pszLocation, int nCommand) {
  // No stored name can hold this text, so it stands for "no value".
  static const TCHAR kAbsent[] = u"\x01";
  return CSettingsStore::GetString(kDownloadSection, ListDownloadMarkName(pszLocation, nCommand), kAbsent) != kAbsent;
}

void BeginListDownloadMark(LPCTSTR pszLocation, int nCommand) {
  if (!HasListDownloadMark(pszLocation, nCommand))
    CSettingsStore::WriteString(kDownloadSection, ListDownloadMarkName(pszLocation, nCommand), u"");
}

BOOL ListHasRows(CTable& table, const CRecord& layout, WORD wTypeProp, const CString& listName) {
  if (wTypeProp == 0) {
    table.Open(0);
    return table.GetDatabase().GetRecordCount() > 0;
  }
  CRecord probe(layout);
  return table.FindByString(&probe, wTypeProp, listName, TRUE) != 0;
}

int CSyncRun::DownloadList() {
  CAppData& app = *GetAppData();
  CTable* table = m_pCurTable;
  CRecord* layout = m_pCurLayout;
  SetStatusText(CString(u"Downloading ") + m_strCurDisplayName);
  if (!EnsureLoggedOn(app, FALSE)) return 0;
  // A list task never runs without its table and layout.
  if (table == nullptr || layout == nullptr) return 0;

  const BOOL hasRows = ListHasRows(*table, *layout, m_wCurTypeProp, m_strCurDisplayName);
  const CString markName = ListDownloadMarkName(m_strCurLocation, m_nCurCommand);
  const CString oldRowsName = OldRowsMarkName(m_strCurLocation, m_nCurCommand);
  CString lastName;
  if (hasRows) lastName = ReadListDownloadMark(m_strCurLocation, m_nCurCommand);
  // Behind a mark, the entries that reached the table before it are
  // skipped, however far the mark lagged.
  BOOL resuming = !lastName.IsEmpty();
  CRecord probe(*layout);

  // Unsent names outlive a fresh start and are there on a resume; the
  // server's own row of such a name, should its list hold one in any case,
  // takes the place of the local one.
  KeptRows kept;
  if (hasRows) kept = UnsentNames(app, *table, *layout, m_wCurTypeProp, m_strCurDisplayName);
  CRowIndex rowsById;
  OldRows old;
  if (resuming) old.last = static_cast<CEOID>(CSettingsStore::GetInt(kDownloadSection, oldRowsName, 0));
  if (hasRows) IndexListRows(*table, probe, m_wCurTypeProp, m_strCurDisplayName, kept, !resuming, rowsById, old);
  // From the beginning, the mark is there before anything changes: a run
  // stopped before the first row came is taken up again by the next one.
  if (!resuming) {
    CSettingsStore::WriteString(kDownloadSection, markName, u"");
    CSettingsStore::WriteInt(kDownloadSection, oldRowsName, static_cast<int>(old.last));
  }
  // Counted as if the old rows were gone already.
  int running = table->HasRows() - (resuming ? 0 : old.count);
  table->OpenFirst(LIST_FULLNAME);

  CString sentName = lastName;
  // Keys met by this run, as the rows stored or the keys of entries left
  // out or already held: a server that repeats one is not stored twice.
  CRowIndex storedRows;
  std::set<std::u16string> otherKeys;
  const auto metKey = [&](const CString& key) {
    return otherKeys.count(std::u16string(key.GetString())) != 0 ||
           storedRows.Find(key, [&](CEOID oid) { return RowReads(*table, probe, oid, key, EntryKey); }) != 0;
  };
  const NamedBy namedBy = EntriesNamedBy(app, *table, *layout, m_strCurDisplayName);
  MovedDocuments moved;
  CDisplacedEntries displaced(m_strCurLocation, m_nCurCommand);
  int page = 0;
  for (;;) {
    ++page;
    SystemIdleTimerReset();
    CServerCall call;
    call.request.command = m_nCurCommand;
    call.request.companyName = m_strCurLocation.IsEmpty() ? app.m_strDefaultCompany : m_strCurLocation;
    call.request.strPara1 = lastName;
    call.request.intPara1 = kPageSize;
    if (!ExecuteCall(app, call, FALSE)) return call.status;

    const ns1__ParaList* reply = call.replyMessage;
    const int n = reply != nullptr ? reply->__sizeconfsPara1 : 0;
    if (n > kPageSize) {
      CString text;
      text.Format(u"Download stopped: the server sent %d entries where %d were asked for", n, kPageSize);
      SetStatusText(text);
      return 0;
    }
    CString text;
    text.Format(u"Updating [%d] -- [%d]", running, running + n);
    SetStatusText(text);
    running += n;

    const ns1__ConfigList* names = n > 0 ? reply->confsPara1[0] : nullptr;
    for (int i = 0; i < n; ++i) {
      const ns1__ConfigList* entry = reply->confsPara1[i];
      if (entry == nullptr) continue;
      ValueFit fit = ValueFit::Fits;
      NameValuesToRecord(entry, layout, names != nullptr ? names : entry, &fit);
      if (m_wCurTypeProp != 0) layout->SetStringValue(layout->FindField(m_wCurTypeProp), m_strCurDisplayName);
      CString fullName = layout->GetStringValue(LIST_FULLNAME);
      const CString key = EntryKey(*layout);
      if (key.IsEmpty()) {
        CString where;
        where.Format(u"entry %d of page %d of the %s list, which has no name", i + 1, page,
                     m_strCurDisplayName.GetString());
        NoteUnfitEntry(TRUE, where);
        continue;
      }
      if (metKey(key)) continue;
      if (fit != ValueFit::Fits) NoteUnfitEntry(fit == ValueFit::Unfit, m_strCurDisplayName + u" \"" + key + u"\"");
      if (fit == ValueFit::Unfit) {
        // Left out alone; the page goes on behind it, and its old row stays.
        otherKeys.insert(std::u16string(key.GetString()));
        if (!fullName.IsEmpty()) lastName = fullName;
        if (!KeepOldRow(*table, probe, rowsById, old, EntryListId(*layout), key)) {
          SetStatusText(u"Updating local database error!");
          return 0;
        }
        continue;
      }
      // A waiting name's own row is not the server's row of it.
      const auto keptRow =
          std::find_if(kept.begin(), kept.end(), [&](const auto& row) { return SameName(row.first, fullName); });
      // This download already stored a row of that full name: a kill
      // between a row and its mark leaves the mark one row behind.
      resuming = resuming && keptRow == kept.end() && ListHoldsName(*table, probe, fullName, [&](CEOID oid, const CRecord& row) {
                   return !old.Holds(oid) &&
                          (m_wCurTypeProp == 0 || row.GetStringValue(m_wCurTypeProp) == m_strCurDisplayName);
                 });
      // The row, its mark and the removal of the rows it replaces land
      // together, in one commit.
      CRecordWrite write;
      if (!resuming && keptRow != kept.end()) {
        table->GetDatabase().DeleteRecord(keptRow->second);
        kept.erase(keptRow);
      }
      const CString listId = EntryListId(*layout);
      const CEOID held = listId.IsEmpty() || resuming ? 0 : rowsById.Find(listId, [&](CEOID oid) {
        return RowReads(*table, probe, oid, listId, EntryListId);
      });
      const CEOID oldRow = resuming ? 0 : OldRowOf(*table, probe, rowsById, old, CString(), key);
      CString was, now;
      std::pair<CString, CString> other;  // the displaced entry: list id, value
      if (namedBy.wValueProp != 0 && !resuming) {
        was = FormerValue(*table, probe, namedBy.wValueProp, held, listId, displaced);
        now = layout->GetStringValue(namedBy.wValueProp);
        if (oldRow != 0 && oldRow != held) other = DisplacedRow(*table, probe, namedBy.wValueProp, oldRow, listId);
      }
      // The other entry's documents step aside first, out of the run's
      // moves: they follow their own entry when it comes.
      MovedDocuments asideOnly;
      const bool fromAside = held == 0 && !was.IsEmpty();
      const BOOL replaced =
          (other.first.IsEmpty() || (FollowRename(app, namedBy, other.second, DisplacedName(other.first), asideOnly) &&
                                     displaced.Add(other.first))) &&
          FollowRename(app, namedBy, was, now, moved) && (!fromAside || displaced.Remove(listId)) &&
          (held == 0 || DeleteRow(*table, held)) && (oldRow == 0 || oldRow == held || DeleteRow(*table, oldRow));
      const BOOL stored = resuming || (replaced && table->AddRecord(layout));
      if (resuming) {
        otherKeys.insert(std::u16string(key.GetString()));
      } else if (stored) {
        const CEOID added = table->GetDatabase().GetLastOid();
        storedRows.Put(key, added);
        if (!listId.IsEmpty()) rowsById.Put(listId, added, held);
      }
      // Only a name can be resumed from: a record without one keeps the
      // mark on the record before it.
      if (stored && !fullName.IsEmpty()) {
        lastName = fullName;
        CSettingsStore::WriteString(kDownloadSection, markName, lastName);
      }
      if (!write.Finish(stored)) {
        // A failed add or removal told its own error; a failed commit (a
        // full disk) is told here.
        if (stored) ShowLastError(u"AddRecord");
        SetStatusText(u"Updating local database error!");
        return 0;
      }
    }

    if (n < kPageSize) {
      if (old.count > 0 && !RemoveOldRows(*table, m_wCurTypeProp, m_strCurDisplayName, old, kept)) {
        SetStatusText(u"Updating local database error!");
        return 0;
      }
      CSettingsStore::DeleteEntry(kDownloadSection, markName);
      CSettingsStore::DeleteEntry(kDownloadSection, oldRowsName);
      text.Format(u"Download finish: %d items", running);
      SetStatusText(text);
      return 1;
    }
    // A full page that gives no new name to go on from would make the
    // server start again from the same place, for ever.
    if (lastName.IsEmpty() || lastName == sentName) {
      SetStatusText(u"Download stopped: the server's list gives no name to go on from");
      return 0;
    }
    sentName = lastName;
  }
}
