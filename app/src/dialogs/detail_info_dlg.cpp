/*
 * Shows one record as a two-column grid of captions and values, with a larger box below for the
 * selected row's value. Selecting a row copies its text to the box, and typing in the box writes
 * back to the grid's focus row. The record itself changes only in OnApplyValue, which finds each
 * field again by its caption and skips rows whose text is still as listed. Saving and deleting
 * both close with IDOK, and m_nDeleteRequested tells them apart.
 */
#include "app/dialogs/detail_info_dlg.h"

#include "app/typed_number.h"
#include "mfc/ddx.h"

BEGIN_MESSAGE_MAP(CDetailInfoDlg, CBaseDlg)
  ON_NOTIFY(GVN_SELCHANGED, CDetailInfoDlg::kGrid, OnRowSelected)
  ON_NOTIFY(GVN_ENDLABELEDIT, CDetailInfoDlg::kGrid, OnCellEdited)
  ON_EN_CHANGE(CDetailInfoDlg::kValueBox, OnValueChanged)
  ON_COMMAND(CDetailInfoDlg::kCmdSave, OnApplyValue)
  ON_COMMAND(CDetailInfoDlg::kCmdDelete, OnDeleteRecord)
  ON_COMMAND(CDetailInfoDlg::kCmdExit, OnCmdExit)
  ON_WM_SIZE()
END_MESSAGE_MAP()

CDetailInfoDlg::CDetailInfoDlg(CWnd* pParent) : CBaseDlg(kPortraitTemplate, pParent) {
  // A dialog cannot create a control whose window class is unregistered, so this comes before the
  // dialog window is made.
  CGridCtrl::RegisterWindowClass();
}

void CDetailInfoDlg::DoDataExchange(CDataExchange* pDX) {
  CBaseDlg::DoDataExchange(pDX);
  DDX_Control(pDX, kGrid, m_grid);
  DDX_Text(pDX, kKeyBox, m_strKeyValue);
  DDX_Text(pDX, kKeyCaption, m_strKeyCaption);
  DDX_Text(pDX, kValueBox, m_strValue);
}

CField* CDetailInfoDlg::FindFieldById(WORD wPropId) {
  if (m_pRecord == nullptr) return nullptr;
  return m_pRecord->FindField(wPropId);
}

// Leads from a grid row back to its field, since the grid holds nothing but text. Case is ignored,
// the key field is tried first, and the first match wins. The pointer refers into the record,
// which must outlive its use.
CField* CDetailInfoDlg::FindFieldByCaption(const CString& caption) {
  if (m_pRecord == nullptr) return nullptr;
  if (m_pRecord->m_keyField.m_strCaption.CompareNoCase(caption) == 0) return &m_pRecord->m_keyField;
  for (CFieldArray* list : {&m_pRecord->m_fields, &m_pRecord->m_extraFields, &m_pRecord->m_transientFields})
    for (int i = 0; i < list->GetSize(); ++i)
      if ((*list)[i].m_strCaption.CompareNoCase(caption) == 0) return &list->ElementAt(i);
  return nullptr;
}

BOOL CDetailInfoDlg::OnInitDialog() {
  m_nMenuBarId = 0;
  if (m_nReadOnly) {
    m_nToolbarId = kViewToolbar;
    SetToolbarBitmap(kViewToolbarBitmap);
  } else {
    m_nToolbarId = kEditToolbar;
    SetToolbarBitmap(kEditToolbarBitmap);
    m_nRightButtonId = kCmdExit;
  }
  m_skin.m_nPortraitId = kPortraitTemplate;
  m_skin.m_nLandscapeId = kLandscapeTemplate;
  CBaseDlg::OnInitDialog();
  m_skin.RegisterControl(this, kKeyCaption);
  m_skin.SetControlImage(this, kPicture, kPictureBitmap);

  m_grid.DeleteAllItems();
  m_grid.SetColumnCount(2);
  m_grid.SetFixedRowCount(0);
  m_grid.SetFixedColumnCount(1);
  m_grid.SetEditable(TRUE);
  m_grid.SetListMode(FALSE);
  m_grid.SetSingleRowSelection(TRUE);
  m_grid.SetSingleColSelection(TRUE);
  FitColumns();

  m_listedIds.RemoveAll();
  m_shownTexts.RemoveAll();
  // When editing, supplied pairs take the place of the record's own fields. m_shownTexts then
  // stays empty, so on saving every row that matches a field counts as changed.
  if (!m_nReadOnly && m_pairs.GetSize() > 0) {
    for (int i = 0; i < m_pairs.GetSize(); ++i) {
      const int row = m_grid.InsertRow(m_pairs[i].strCaption);
      m_grid.SetItemText(row, 1, m_pairs[i].strValue);
    }
  } else if (m_pRecord != nullptr) {
    if (m_pRecord->m_keyField.m_bVisible) m_listedIds.Add(m_pRecord->m_keyField.m_wPropId);
    for (CFieldArray* list : {&m_pRecord->m_fields, &m_pRecord->m_extraFields, &m_pRecord->m_transientFields})
      for (int i = 0; i < list->GetSize(); ++i)
        if ((*list)[i].m_bVisible) m_listedIds.Add((*list)[i].m_wPropId);
    for (int i = 0; i < m_listedIds.GetSize(); ++i) {
      CField* field = FindFieldById(m_listedIds[i]);
      if (field == nullptr) continue;
      const int row = m_grid.InsertRow(field->m_strCaption);
      m_grid.SetItemText(row, 1, field->FormatValue(2));
      // Stored under the grid row number, because OnApplyValue and FindRowNotANumber compare the
      // two row by row.
      m_shownTexts.SetAtGrow(row, field->FormatValue(2));
      if (m_nReadOnly) SetCellReadOnly(&m_grid, row, 1, TRUE);
    }
  }

  if (m_pRecord != nullptr) {
    m_strKeyCaption = m_pRecord->m_keyField.m_strCaption;
    m_strKeyValue = m_pRecord->m_keyField.FormatValue(2);
    // Sets the controls as well as the members, so that the UpdateData(TRUE) on saving reads the
    // same texts back.
    SetDlgItemText(kKeyCaption, m_strKeyCaption);
    SetDlgItemText(kKeyBox, m_strKeyValue);
  }
  m_grid.Refresh();
  return TRUE;
}

void CDetailInfoDlg::FitColumns() {
  // A size message can arrive before the grid exists or has its two columns.
  if (m_grid.GetSafeHwnd() == nullptr || m_grid.GetColumnCount() < 2) return;
  CRect rect;
  m_grid.GetWindowRect(&rect);
  m_grid.SetColumnWidth(0, 100);
  // A grid 240 pixels wide gets columns of 100 and 120, leaving 20 free.
  m_grid.SetColumnWidth(1, rect.Width() - 120);
}

void CDetailInfoDlg::OnSize(UINT nType, int cx, int cy) {
  CBaseDlg::OnSize(nType, cx, cy);
  FitColumns();
}

void CDetailInfoDlg::OnRowSelected(NMHDR* pNMHDR, LRESULT* pResult) {
  if (pResult != nullptr) *pResult = 1;
  const auto* info = reinterpret_cast<const GV_DISPINFO*>(pNMHDR);
  ShowRowValue(info->item.row);
}

// The box follows a row edited in the grid itself, so that what is typed
// into it next starts from the row's text.
void CDetailInfoDlg::OnCellEdited(NMHDR* pNMHDR, LRESULT* pResult) {
  if (pResult != nullptr) *pResult = 0;
  const auto* info = reinterpret_cast<const GV_DISPINFO*>(pNMHDR);
  if (info->item.row == m_grid.GetFocusCell().row) PutRowInBox(info->item.row);
}

// Returns the box so that ShowRowValue can go on with it, or null if the row is out of range or
// there is no box.
CWnd* CDetailInfoDlg::PutRowInBox(int nRow) {
  if (nRow < 0 || nRow >= m_grid.GetRowCount()) return nullptr;
  CString text = m_grid.GetItemText(nRow, 1);
  // The grid text may hold a backslash and a letter in place of a line break; the box gets the
  // real control character.
  text.Replace(u"\\r", u"\r");
  text.Replace(u"\\n", u"\n");
  CWnd* box = GetDlgItem(kValueBox);
  if (box == nullptr) return nullptr;
  // The row's text shown with its line breaks is not a change of it: a
  // row only looked at is saved as listed.
  m_bShowingValue = TRUE;
  // SetWindowText raises EN_CHANGE before it returns, so the flag must be set around this very
  // call or OnValueChanged would write the converted text into the grid.
  box->SetWindowText(text);
  m_bShowingValue = FALSE;
  return box;
}

void CDetailInfoDlg::ShowRowValue(int nRow) {
  CWnd* box = PutRowInBox(nRow);
  if (box != nullptr && !m_nReadOnly) {
    box->SetFocus();
    // Selects the whole text, so typing replaces it.
    box->SendMessage(EM_SETSEL, 0, -1);
    box->SendMessage(EM_SCROLLCARET);
  }
}

void CDetailInfoDlg::OnValueChanged() {
  if (m_bShowingValue) return;
  // The target is the grid's focus row, not a remembered one, so whoever fills the box has to keep
  // the focus cell in step.
  const CCellID focus = m_grid.GetFocusCell();
  if (focus.row < 0 || focus.row >= m_grid.GetRowCount()) return;
  CString text;
  GetDlgItemText(kValueBox, text);
  m_grid.SetItemText(focus.row, 1, text);
  m_grid.RedrawRow(focus.row);
}

// Returns the first changed row that needs a number and has none, or -1. Without a record there
// are no field types to check, so the result is -1.
int CDetailInfoDlg::FindRowNotANumber() {
  for (int row = 0; m_pRecord != nullptr && row < m_grid.GetRowCount(); ++row) {
    const CString text = m_grid.GetItemText(row, 1);
    if (row < m_shownTexts.GetSize() && text == m_shownTexts[row]) continue;
    const CField* field = FindFieldByCaption(m_grid.GetItemText(row, 0));
    // Text and yes/no fields take any input here, as do rows that match no field.
    if (field == nullptr || field->m_dwType == FIELD_STRING || field->m_dwType == FIELD_BOOL) continue;
    if (!IsTypedNumber(text)) return row;
  }
  return -1;
}

void CDetailInfoDlg::OnApplyValue() {
  // A cell still being edited holds what it shows.
  m_grid.EndEditing();
  UpdateData(TRUE);
  // "1O.50" would be stored as the 1 before the letter: the form stays,
  // on that row, and says so.
  const int notANumber = FindRowNotANumber();
  if (notANumber >= 0) {
    ::MessageBoxW(GetSafeHwnd(), TypedNumberRefusal(m_grid.GetItemText(notANumber, 1)), NULL,
                  MB_OK | MB_ICONEXCLAMATION);
    // The focus cell moves first, because what is then typed into the box goes to the focus row.
    m_grid.SetFocusCell(notANumber, 1);
    ShowRowValue(notANumber);
    return;
  }
  if (m_pRecord != nullptr) {
    // A row left as listed keeps its value: a double shown with two
    // decimals is not rounded to them.
    for (int row = 0; row < m_grid.GetRowCount(); ++row) {
      const CString text = m_grid.GetItemText(row, 1);
      if (row < m_shownTexts.GetSize() && text == m_shownTexts[row]) continue;
      CField* field = FindFieldByCaption(m_grid.GetItemText(row, 0));
      if (field == nullptr) continue;
      field->SetValueFromText(text);
    }
  }
  // The caller gets IDOK for a deletion too, so the flag has to be cleared here.
  m_nDeleteRequested = 0;
  EndDialog(IDOK);
}

// Only a record made on the handheld is editable here; it goes only on Yes.
void CDetailInfoDlg::OnDeleteRecord() {
  CString caption;
  GetWindowText(caption);
  if (::MessageBoxW(GetSafeHwnd(), u"Delete this record?", caption, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  m_nDeleteRequested = 1;
  EndDialog(IDOK);
}
