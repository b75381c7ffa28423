// The list download: one local list (or one list's share of a shared table)
// filled page by page in the order of the full names, with a mark after
// every stored record so that an interrupted download resumes behind it.
#include "app/appdata.h"
#include "app/settings_store.h"
#include "server/call_executor.h"
#include "server/list_download_marks.h"
#include "server/logon.h"
#include "server/name_value_mapping.h"
#include "server/row_index.h"
#include "server/sync_new_components.h"
#include "server/sync_progress_dlg.h"
#include "store/record_write.h"
#include "wince/device.h"

#include "soapH.h"

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

const int kPageSize = 100;
const TCHAR kDownloadSection[] = u"download";

// The list already holds a row of that full name. A kill between a row and
// its mark leaves the mark one row behind; the rows tell.
BOOL ListHoldsName(CTable& table, CRecord& probe, WORD wTypeProp, const CString& listName, const CString& fullName) {
  if (fullName.IsEmpty()) return FALSE;
  CCeDBProp value(LIST_FULLNAME, CEVT_LPWSTR);
  value.SetString(fullName);
  if (!table.OpenFirst(LIST_FULLNAME) || !table.GetDatabase().SeekFirstEqual(value)) return FALSE;
  do {
    if (!table.ReadCurrent(&probe)) return FALSE;
    if (wTypeProp == 0 || probe.GetStringValue(wTypeProp) == listName) return TRUE;
  } while (table.GetDatabase().SeekNextEqual(value));
  return FALSE;
}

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

// A fresh start's removal of the list's rows, all but the kept ones; FALSE
// when some stay (a full disk), since the list would then hold them twice.
BOOL RemoveListRows(CTable& table, WORD wTypeProp, const CString& listName, const KeptRows& kept) {
  if (kept.empty()) {
    BOOL removed = FALSE;
    if (wTypeProp != 0) {
      removed = table.DeleteWhereString(wTypeProp, listName);
    } else {
      removed = table.Delete() && table.Create();
    }
    return table.Open(0) && removed;
  }
  CDWordArray oids;
  if (wTypeProp != 0) {
    CCeDBProp value(wTypeProp, CEVT_LPWSTR);
    value.SetString(listName);
    table.FindIdsWhere(oids, value);
  } else if (table.Open(0)) {
    CCeDBDatabase& db = table.GetDatabase();
    for (BOOL more = db.SeekFirst(); more; more = db.SeekNext()) oids.Add(db.GetCurrOid());
  }
  BOOL removed = TRUE;
  for (INT_PTR i = 0; i < oids.GetSize(); ++i)
    if (!IsKept(kept, oids[i]) && !table.GetDatabase().DeleteRecord(oids[i])) removed = FALSE;
  return table.Open(0) && removed;
}

// The list's rows by the server's list id. A name renamed on the server
// while its list is read comes again under its new name; its old row goes.
CRowIndex ListRowsById(CTable& table, CRecord& probe, WORD wTypeProp, const CString& listName) {
  CRowIndex rows;
  if (!table.Open(0)) return rows;
  CCeDBDatabase& db = table.GetDatabase();
  for (BOOL more = db.SeekFirst(); more; more = db.SeekNext()) {
    if (!table.ReadCurrent(&probe)) continue;
    if (wTypeProp != 0 && probe.GetStringValue(wTypeProp) != listName) continue;
    const CString id = probe.GetStringValue(LIST_LISTID);
    if (!id.IsEmpty()) rows.Put(id, db.GetCurrOid());
  }
  return rows;
}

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
  CString lastName;
  if (hasRows) lastName = ReadListDownloadMark(m_strCurLocation, m_nCurCommand);
  // Behind a mark, the entries that reached the table before it are
  // skipped, however far the mark lagged.
  BOOL resuming = !lastName.IsEmpty();
  CRecord probe(*layout);

  int running = 0;
  // Unsent names outlive a fresh start and are there on a resume; the
  // server's own row of such a name, should its list hold one in any case,
  // takes the place of the local one.
  KeptRows kept;
  if (hasRows) kept = UnsentNames(app, *table, *layout, m_wCurTypeProp, m_strCurDisplayName);
  // From the beginning, the mark is there before anything changes: a run
  // stopped while the old rows go, or before the first row came, is taken
  // up again by the next one.
  if (lastName.IsEmpty()) CSettingsStore::WriteString(kDownloadSection, markName, u"");
  // A fresh start removes the list's old rows once the server's first page
  // is in hand: a reply lost before it leaves the boxes their names.
  BOOL removeOldRows = hasRows && lastName.IsEmpty();
  running = removeOldRows ? 0 : table->HasRows();
  // Rows kept from an earlier run of this download; a fresh start leaves
  // none with a list id.
  CRowIndex rowsById;
  if (hasRows && !lastName.IsEmpty()) rowsById = ListRowsById(*table, probe, m_wCurTypeProp, m_strCurDisplayName);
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
    if (removeOldRows) {
      removeOldRows = FALSE;
      if (!RemoveListRows(*table, m_wCurTypeProp, m_strCurDisplayName, kept)) {
        SetStatusText(u"Updating local database error!");
        return 0;
      }
      running = table->GetDatabase().GetRecordCount();
      table->OpenFirst(LIST_FULLNAME);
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
        // Left out alone; the page goes on behind it.
        otherKeys.insert(std::u16string(key.GetString()));
        if (!fullName.IsEmpty()) lastName = fullName;
        continue;
      }
      // A waiting name's own row is not the server's row of it.
      const auto keptRow =
          std::find_if(kept.begin(), kept.end(), [&](const auto& row) { return SameName(row.first, fullName); });
      resuming = resuming && keptRow == kept.end() &&
                 ListHoldsName(*table, probe, m_wCurTypeProp, m_strCurDisplayName, fullName);
      // The row, its mark and the removal of a kept row it replaces land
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
      if (held != 0) table->GetDatabase().DeleteRecord(held);
      const BOOL stored = resuming || table->AddRecord(layout);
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
        SetStatusText(u"Updating local database error!");
        return 0;
      }
    }

    if (n < kPageSize) {
      CSettingsStore::DeleteEntry(kDownloadSection, markName);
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
