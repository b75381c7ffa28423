// The check screens' skeleton over a table of names and the name index of
// the names made on the handheld.
#include "app/frame/check_screen_dlg.h"

#include "app/appdata.h"
#include "app/controls/list_grid.h"
#include "app/dialogs/detail_info_dlg.h"
#include "mfc/ddx.h"
#include "mfc/waitcursor.h"
#include "store/layouts_lists.h"
#include "store/document_status.h"
#include "store/record_write.h"

#include <vector>

CCheckScreenDlg::CCheckScreenDlg(const Look& look, CWnd* pParent)
    : CBaseDlg(look.nPortrait, pParent), m_strTitle(look.pszHeading), m_look(look) {}

void CCheckScreenDlg::DoDataExchange(CDataExchange* pDX) {
  CBaseDlg::DoDataExchange(pDX);
  DDX_Control(pDX, m_look.nNameBox, m_nameBox);
  if (m_look.nDetailButton != 0) DDX_Control(pDX, m_look.nDetailButton, m_detailButton);
  DDX_Control(pDX, IDOK, m_queryButton);
  if (m_look.bExactName) DDX_CBStringExact(pDX, m_look.nNameBox, m_strName);
  else DDX_CBString(pDX, m_look.nNameBox, m_strName);
  DDX_Text(pDX, m_look.nTitle, m_strTitle);
}

BOOL CCheckScreenDlg::OnInitDialog() {
  InitScreen(m_look.nToolbar, m_look.nToolbarBitmap, m_look.nExitCommand, m_look.nPortrait, m_look.nLandscape);
  m_skin.RegisterControl(this, m_look.nTitle);
  for (UINT id : m_look.labels) m_skin.RegisterControl(this, id);
  m_skin.SetControlImage(this, m_look.nPicture, m_look.nPictureBitmap);
  if (m_look.nDetailButton != 0) SetUpDetailButton(m_detailButton, *this);
  FillNames();
  m_nameBox.SetFocus();
  return FALSE;
}

void CCheckScreenDlg::OnOK() {
  UpdateData(TRUE);
  {
    CWaitCursor wait;
    FindTyped();
  }
  if (!Found().m_bValid) {
    m_strTitle = m_strName + u" does not exist!";
    // Nothing of the record asked before stays beside the missing name.
    ClearFields();
    OnNameMissing();
    return;
  }
  m_strTitle = m_look.pszFoundHeading;
  ShowFound();
  ShowName();
}

void CCheckScreenDlg::OnNameMissing() {
  m_strName.Empty();
  m_nameBox.SetCurSel(-1);
  ClearFields();
  ShowName();
}

CString CCheckScreenDlg::NotesText(const CString& stored) {
  CString notes = stored;
  notes.Replace(u"\r\r", u"\r\n");
  notes.Replace(u"\n\n", u"\r\n");
  return notes;
}

void CCheckScreenDlg::ShowName() {
  m_nameBox.SetFocus();
  UpdateData(FALSE);
  // A box that takes any text would otherwise select the first name that
  // begins with this one (with an empty one, the first of all).
  if (!m_look.bExactName) m_nameBox.SetWindowText(m_strName);
}

void CCheckScreenDlg::ShowEmptyName() {
  m_strName.Empty();
  ShowName();
}

void CCheckScreenDlg::RefillNames() {
  ForgetNames();
  FillNames();
}

BOOL CCheckScreenDlg::IsHandheldName(const CString& name) {
  CAppData* app = GetAppData();
  CNameIndexRecord entry;
  return app->m_nameIndexTable.FindNameIndexEntry(&entry, static_cast<LONG>(NameTable().GetDbType()), name) !=
         nullptr;
}

BOOL CCheckScreenDlg::ForgetHandheldName(const CString& name) {
  CAppData* app = GetAppData();
  CNameIndexRecord entry;
  if (app->m_nameIndexTable.FindNameIndexEntry(&entry, static_cast<LONG>(NameTable().GetDbType()), name) ==
      nullptr)
    return FALSE;
  NameTable().DeleteWhereString(m_look.wNameProp, name);
  app->m_nameIndexTable.DeleteWhereLong(NAMEINDEX_INDEX, entry.GetLongValue(NAMEINDEX_INDEX));
  return TRUE;
}

void CCheckScreenDlg::DeleteHandheldName(const CString& name) {
  if (ForgetHandheldName(name)) RefillNames();
}

void CCheckScreenDlg::DeleteUnlessNamed(const CString& name) {
  if (!IsNamedByWaitingDocuments(name)) {
    DeleteHandheldName(name);
    return;
  }
  const CString text = name + u" is named by documents not sent yet; it stays for them.";
  ::MessageBoxW(GetSafeHwnd(), text, m_look.pszHeading, MB_OK | MB_ICONEXCLAMATION);
}

BOOL CCheckScreenDlg::SaveChanged(CRecord& record) { return NameTable().SaveRecord(&record); }

void CCheckScreenDlg::RenameHandheldName(CRecord& record, const CString& was) {
  // Blanks around a name are no part of it; a name cannot be blank: the
  // other values are saved under the old one.
  CString name = record.GetStringValue(m_look.wNameProp);
  name.Trim();
  record.SetStringById(m_look.wNameProp, name.IsEmpty() ? was : name);
  if (name.IsEmpty()) {
    SaveChanged(record);
    return;
  }
  if (record.GetStringValue(LIST_FULLNAME) == was) record.SetStringById(LIST_FULLNAME, name);
  // The old row and its wait go, the renamed row and its wait come, together;
  // a save that did not land (the table tells why) takes nothing away.
  CRecordWrite write;
  ForgetHandheldName(was);
  BOOL stored = SaveChanged(record);
  if (stored) GetAppData()->IndexNewNameOfTable(&NameTable(), name, 0);
  // Else they would go up naming a name the server never gets.
  stored = stored && RenameInDocuments(*GetAppData(), m_look.naming, was, name);
  if (!write.Finish(stored)) return;
  m_strName = name;
  RefillNames();
  ShowName();
}

BOOL CCheckScreenDlg::IsNamedByWaitingDocuments(const CString& name) {
  for (const NamingDocuments& documents : m_look.naming) {
    std::vector<CEOID> waiting;
    // A table that cannot be read may hold one.
    if (!FindDocumentsNaming(*GetAppData(), documents, name, waiting) || !waiting.empty()) return TRUE;
  }
  return FALSE;
}

void CCheckScreenDlg::OfferNewRecord(LPCTSTR pszQuestion, LPCTSTR pszCaption, std::initializer_list<WORD> fields) {
  UpdateData(FALSE);
  if (::MessageBoxW(GetSafeHwnd(), m_strTitle + u"\r\n" + pszQuestion, pszCaption, MB_YESNO) != IDYES) {
    ShowEmptyName();
    return;
  }
  CRecord& record = Found();
  record.SetStringById(m_look.wNameProp, m_strName);
  CDetailInfoDlg form(nullptr);
  form.m_pRecord = &record;
  form.m_nReadOnly = 0;
  for (WORD id : fields) CAppData::AddFieldDetail(form.m_pairs, record, id);
  if (form.DoModal() != IDOK) {
    ShowEmptyName();
    return;
  }
  if (form.m_nDeleteRequested) {
    DeleteHandheldName(m_strName);
    record.ClearValues();
    ShowEmptyName();
    return;
  }
  record.m_bValid = TRUE;
  record.SetStringById(m_look.wNameProp, m_strName);
  record.SetStringById(LIST_FULLNAME, m_strName);
  if (!StoreNew(record)) {
    record.ClearValues();
    ShowEmptyName();
    return;
  }
  RefillNames();
  ShowName();
  OnOK();
}

void CCheckScreenDlg::OnDetail() {
  CRecord& record = Found();
  if (!record.m_bValid) return;
  const CString name = record.GetStringValue(m_look.wNameProp);
  const BOOL local = IsHandheldName(name);
  CDetailInfoDlg detail(nullptr);
  detail.m_pRecord = &record;
  detail.m_nReadOnly = local ? 0 : 1;
  if (detail.DoModal() == IDOK && local) {
    if (detail.m_nDeleteRequested) DeleteUnlessNamed(name);
    else if (record.GetStringValue(m_look.wNameProp) != name) RenameHandheldName(record, name);
    else SaveChanged(record);
  }
  m_nameBox.SetFocus();
}

void CCheckScreenDlg::OnDownload() {
  if (!m_look.download(*GetAppData(), nullptr)) return;
  ShowStoredAgain();
}

void CCheckScreenDlg::ShowStoredAgain() {
  RefillNames();
  ShowFoundAgain();
}

void CCheckScreenDlg::ShowFoundAgain() {
  if (!Found().m_bValid) {
    ShowName();
    return;
  }
  m_strName = Found().GetStringValue(LIST_FULLNAME);
  FindTyped();
  if (Found().m_bValid) {
    m_strTitle = m_look.pszFoundHeading;
    ShowFound();
  } else {
    m_strTitle = m_look.pszHeading;
    m_strName.Empty();
    ClearFields();
  }
  ShowName();
}

void CCheckScreenDlg::EmptyTable() {
  CAppData* app = GetAppData();
  CTable& table = NameTable();
  // A name made here and not sent yet lives only in this table: it stays,
  // for the next upload of new names.
  CNameIndexArray entries;
  app->m_nameIndexTable.ReadNameIndexEntries(entries, NAMEINDEX_DB, static_cast<LONG>(table.GetDbType()));
  std::vector<CRecord> waiting;
  for (INT_PTR i = 0; i < entries.GetSize(); ++i) {
    CRecord row(Found());
    if (table.FindByString(&row, m_look.wNameProp, entries[i].GetStringValue(NAMEINDEX_FULLNAME), TRUE))
      waiting.push_back(row);
  }
  // Emptied with the waiting names put back, or left as it was.
  CRecordWrite write;
  app->RecreateTable(table);
  BOOL stored = TRUE;
  for (CRecord& row : waiting) stored = table.AddRecord(&row) && stored;
  if (!write.Finish(stored)) table.Open(0);
}
