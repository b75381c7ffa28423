#include "app/dialogs/search_dlg.h"

#include <vector>

#include "app/appdata.h"
#include "app/controls/prop_text.h"
#include "mfc/ddx.h"
#include "mfc/waitcursor.h"
#include "mfc/winapp.h"

BEGIN_MESSAGE_MAP(CSearchDlg, CBaseDlg)
  ON_EN_CHANGE(CSearchDlg::kTextBox, OnTextChange)
  ON_LBN_SELCHANGE(CSearchDlg::kList, OnSelChange)
  ON_COMMAND(CSearchDlg::kCmdAddToForm, OnAddToForm)
  ON_COMMAND(CSearchDlg::kCmdAddToFormAlt, OnAddToForm)
  ON_COMMAND(CSearchDlg::kCmdExit, OnCmdExit)
END_MESSAGE_MAP()

namespace {

// How a listed entry shows: a name with a colon loses its first level.
CString ShownEntry(const CString& entry) {
  const int colon = entry.Find(u':');
  if (colon < 0) return entry;
  return CString(u"   ") + entry.Mid(colon + 1);
}

// Reads the row the dialog chose into the caller's record. A row gone
// since it was listed (a download wrote the table anew) is not read: the
// current row would then be another one.
BOOL ReadChosenRow(CTable* pTable, CEOID oid, CRecord* pRecord) {
  const BOOL found = pTable->Open(0) && pTable->GetDatabase().SeekToRecord(oid);
  if (!pTable->Open(0)) return FALSE;
  pRecord->ClearValues();
  CCeDBRecord row;
  if (!found || !pTable->GetDatabase().ReadCurrRecord(&row)) {
    AfxMessageBox(u"get current record error", MB_OK);
    return FALSE;
  }
  return pTable->ConvertCeRecord(&row, pRecord) != 0;
}

}  // namespace

CSearchDlg::CSearchDlg(CWnd* pParent) : CBaseDlg(kPortraitTemplate, pParent) {}

void CSearchDlg::DoDataExchange(CDataExchange* pDX) {
  CBaseDlg::DoDataExchange(pDX);
  DDX_Control(pDX, IDOK, m_btnOK);
  DDX_Control(pDX, kList, m_list);
  DDX_Text(pDX, kTextBox, m_strSearchText);
}

BOOL CSearchDlg::OnInitDialog() {
  // Set here, not in the constructor: a size message during the window's
  // creation, before its controls exist, would count as the first layout.
  m_skin.m_nPortraitId = kPortraitTemplate;
  m_skin.m_nLandscapeId = kLandscapeTemplate;
  m_nMenuBarId = 0;
  m_nToolbarId = kToolbar;
  SetToolbarBitmap(kToolbarBitmap);
  CBaseDlg::OnInitDialog();
  m_skin.RegisterControl(this, kFullText);
  m_skin.RegisterControl(this, kWordLabel);
  m_btnOK.SetIcon(kOkIcon, 16, 16);
  m_btnOK.SetFlatStyle(FALSE, TRUE);
  m_btnOK.SetFont(GetFont());
  if (CWnd* box = GetDlgItem(kTextBox)) box->SetFocus();
  if (CWnd* check = GetDlgItem(kHiddenCheck)) check->ShowWindow(SW_HIDE);
  SetWindowText(u"Search product");
  FillList();
  return FALSE;  // the focus is set
}

void CSearchDlg::OnTextChange() { FillList(); }

void CSearchDlg::FillList() {
  CString text;
  GetDlgItemText(kTextBox, text);
  if (m_list.GetSafeHwnd() == nullptr) return;
  m_list.ResetContent();
  // The refilled list has no row picked: no name shows for one.
  SetDlgItemText(kFullText, u"");
  CWaitCursor wait;
  m_rowIds.RemoveAll();
  m_entries.RemoveAll();
  if (m_pTable == nullptr || !m_pTable->OpenFirst(m_wDisplayProp)) return;

  CCeDBDatabase& db = m_pTable->GetDatabase();
  const BOOL autoSeek = db.GetAutoSeekNext();
  db.SetAutoSeekNext(FALSE);
  CCeDBProp seek(m_wDisplayProp, CEVT_LPWSTR);
  seek.SetString(text);
  const int limit = GetAppData() != nullptr ? GetAppData()->m_nSizeLookup : -1;
  // A row is read for the shown value and the filtered one alone; a table
  // without them in its layout is read whole.
  const bool filtered = m_wFilterProp != 0 && m_filterWords.GetSize() > 0;
  const std::vector<CEPROPID> wanted = filtered ? m_pTable->StoredPropIds({m_wDisplayProp, m_wFilterProp})
                                                : m_pTable->StoredPropIds({m_wDisplayProp});
  const bool named = wanted.size() == (filtered ? 2u : 1u);
  CCeDBRecord row;  // one for the whole list: each read refills it
  if (db.SeekNearest(seek)) {
    do {
      if (limit != -1 && m_entries.GetSize() >= limit) break;
      if (!db.ReadCurrRecord(&row, named ? wanted.data() : nullptr, named ? static_cast<WORD>(wanted.size()) : 0))
        break;
      if (!MatchPropFilter(&row, m_filterWords, m_wFilterProp)) continue;
      m_rowIds.Add(row.GetOid());
      m_entries.Add(FormatPropValue(&row, m_wDisplayProp, 2));
    } while (db.SeekNext());
  }
  db.SetAutoSeekNext(autoSeek);
  for (int i = 0; i < m_entries.GetSize(); ++i) m_list.AddString(ShownEntry(m_entries[i]));
}

void CSearchDlg::OnOK() {
  CString text;
  GetDlgItemText(kTextBox, text);
  CWnd* box = GetDlgItem(kTextBox);
  const int top = m_list.GetTopIndex();
  if (m_list.GetCount() <= 0 || top < 0 || top >= m_list.GetCount() || top >= m_entries.GetSize()) {
    if (box != nullptr) box->SetFocus();
    return;
  }
  const CString& entry = m_entries[top];
  const int blank = entry.Find(u' ', text.GetLength());
  const CString completed = blank >= 0 ? entry.Left(blank + 1) : entry;
  SetDlgItemText(kTextBox, completed);
  if (box == nullptr) return;
  box->SetFocus();
  const int length = completed.GetLength();
  if (length > 0) {
    // Typing the last character again makes the box report the change.
    box->SendMessage(EM_SETSEL, static_cast<WPARAM>(length - 1), length);
    box->SendMessage(WM_CHAR, static_cast<WPARAM>(completed[length - 1]), 1);
  }
  FillList();
}

void CSearchDlg::OnSelChange() {
  const int sel = m_list.GetCurSel();
  CString full;
  if (sel >= 0 && sel < m_entries.GetSize()) full = m_entries[sel];
  SetDlgItemText(kFullText, full);
}

void CSearchDlg::OnAddToForm() {
  const int sel = m_list.GetCurSel();
  if (sel >= 0 && sel < m_rowIds.GetSize()) {
    m_oidChosen = m_rowIds[sel];
    EndDialog(IDOK);
  } else {
    EndDialog(IDCANCEL);
  }
}

BOOL SearchRecordWithText(WORD wDisplayProp, WORD wFilterProp, const CStringArray& words, CRecord* pRecord,
                          CTable* pTable) {
  if (pRecord == nullptr || pTable == nullptr) return FALSE;
  CSearchDlg dialog(nullptr);
  dialog.m_pTable = pTable;
  dialog.m_wDisplayProp = wDisplayProp;
  dialog.m_wFilterProp = wFilterProp;
  dialog.m_filterWords.Copy(words);
  if (dialog.DoModal() != IDOK) return FALSE;
  return ReadChosenRow(pTable, dialog.m_oidChosen, pRecord);
}

BOOL SearchRecord(WORD wDisplayProp, CRecord* pRecord, CTable* pTable) {
  return SearchRecordWithText(wDisplayProp, 0, CStringArray(), pRecord, pTable);
}

CProductRecord SearchProduct() {
  CProductRecord record;
  if (CAppData* app = GetAppData()) SearchRecord(PRODUCT_DES, &record, &app->m_productTable);
  return record;
}
