// The list screens' skeleton over a table of stored documents.
#include "app/frame/list_screen_dlg.h"

#include "app/appdata.h"
#include "app/controls/list_grid.h"
#include "app/dialogs/detail_info_dlg.h"
#include "mfc/ddx.h"
#include "store/answer_wait.h"
#include "store/document_status.h"

// A status with no case here, or a word the screen's look leaves null, gives an empty string. A
// lost answer has one text shared by the screens, so it does not come from the words passed in.
CString CListScreenDlg::StatusWord(const StatusWords& words, short sStatus) {
  LPCTSTR word = nullptr;
  switch (sStatus) {
    case DOC_HELD: word = words.held; break;
    case DOC_LOCAL: word = words.local; break;
    case DOC_SENT: word = words.sent; break;
    case DOC_UPLOAD_FAILED: word = words.failed; break;
    case DOC_PARTIAL_SENT: word = words.partial; break;
    case DOC_ANSWER_LOST: word = kNoAnswerYetText; break;
    default: break;
  }
  return word != nullptr ? CString(word) : CString();
}

BEGIN_MESSAGE_MAP(CListScreenDlg, CBaseDlg)
  ON_WM_SIZE()
END_MESSAGE_MAP()

CListScreenDlg::CListScreenDlg(const Look& look, CWnd* pParent) : CBaseDlg(look.nPortrait, pParent), m_look(look) {}

void CListScreenDlg::DoDataExchange(CDataExchange* pDX) {
  CBaseDlg::DoDataExchange(pDX);
  DDX_Control(pDX, m_look.nDetailButton, m_detailButton);
  DDX_Control(pDX, m_look.nGrid, m_grid);
}

void CListScreenDlg::InitListScreen(UINT nToolbar, UINT nToolbarBitmap) {
  // A zero argument falls back to the look's own toolbar or bitmap, each on its own, so a screen
  // may replace one and keep the other.
  InitScreen(nToolbar != 0 ? nToolbar : m_look.nToolbar, nToolbarBitmap != 0 ? nToolbarBitmap : m_look.nToolbarBitmap,
             m_look.nExitCommand, m_look.nPortrait, m_look.nLandscape);
  m_skin.SetControlImage(this, m_look.nPicture, m_look.nPictureBitmap);
  SetUpDetailButton(m_detailButton, *this);
}

void CListScreenDlg::OnSize(UINT nType, int cx, int cy) {
  CBaseDlg::OnSize(nType, cx, cy);
  // WM_SIZE can arrive while the dialog is still being created, before DoDataExchange has attached
  // the grid; the texts are then left alone.
  if (m_grid.GetSafeHwnd() != nullptr) ShowTextsAgain();
  SizeColumns();
}

CString CListScreenDlg::ShownStatusWord(short sLocalId, short sStatus) {
  // The stored status goes through ShownDocumentStatus first, so the word follows what that
  // returns for the table and local id, not the raw value.
  return StatusWord(m_look.words, ShownDocumentStatus(Table(), sLocalId, sStatus));
}

BOOL CListScreenDlg::ReadChosen(CRecord& record) {
  const int id = ChosenId();
  // A negative id means nothing is chosen; the table is then not searched and the record stays as
  // the caller passed it.
  return id >= 0 && Table().FindByShort(&record, m_look.wIdProp, static_cast<short>(id), TRUE);
}

// FALSE when nothing is chosen, when the document's answer is lost, when its row is not found, or
// when it is already sent. In the last case the record has been filled all the same, so callers
// must go by the result.
BOOL CListScreenDlg::ReadChosenToEdit(CRecord& record, WORD wStatusProp) {
  const int id = ChosenId();
  if (id < 0 || RefuseWhileAnswerLost(Table(), static_cast<short>(id))) return FALSE;
  if (!Table().FindByShort(&record, m_look.wIdProp, static_cast<short>(id), TRUE)) return FALSE;
  return record.GetShortValue(wStatusProp) != DOC_SENT;
}

void CListScreenDlg::ShowDetail(CRecord& record) {
  CDetailInfoDlg detail(nullptr);
  // The dialog only borrows the caller's record; DoModal returns before the reference can end.
  detail.m_pRecord = &record;
  detail.DoModal();
}

void CListScreenDlg::OnUpload() {
  if (m_look.upload == nullptr) return;
  // A failed upload changes statuses too: the list is filled again either way.
  m_look.upload(*GetAppData(), nullptr);
  Refill();
}

void CListScreenDlg::OnDownload() {
  if (m_look.download == nullptr) return;
  m_look.download(*GetAppData(), nullptr);
  Refill();
}

void CListScreenDlg::OnDelete() {
  const int id = ChosenId();
  if (id < 0) return;
  CTable& table = Table();
  // Asked before the row is touched: a refused document stays in the table and the list is not
  // refilled.
  if (RefuseWhileAnswerLost(table, static_cast<short>(id))) return;
  table.DeleteWhereShort(m_look.wIdProp, static_cast<short>(id));
  // Only a table that opens and is empty is made anew: one that does not
  // open may still hold documents, and reports itself.
  if (m_look.bRenewEmptiedTable && table.Open(0) && table.HasRows() == 0) GetAppData()->RecreateTable(table);
  Refill();
}

// Splits at the first colon. "Food:Apple" then "Food:Pear" add the heading "Food" once, then "
// Apple" and "   Pear"; "A:B:C" gives heading "A" and entry "   B:C". The caller carries
// lastHeading from call to call and must bring names of one heading together, or the heading is
// added again.
void CListScreenDlg::AddNamedEntry(CComboBox& box, const CString& name, short sLocalId, CString& lastHeading) {
  const int colon = name.Find(u':');
  if (colon < 0) {
    AddEntry(box, name, sLocalId);
    return;
  }
  const CString heading = name.Left(colon);
  if (heading != lastHeading) {
    // CB_ERR as item data marks a heading, which ChosenEntryId reports as no choice.
    box.SetItemData(box.AddString(heading), static_cast<DWORD_PTR>(CB_ERR));
    lastHeading = heading;
  }
  AddEntry(box, u"   " + name.Mid(colon + 1), sLocalId);
}

int CListScreenDlg::AddEntry(CComboBox& box, const CString& text, short sLocalId) {
  const int entry = box.AddString(text);
  // Widened through LONG so that a negative id keeps its sign; an id of -1 would equal the heading
  // mark.
  box.SetItemData(entry, static_cast<DWORD_PTR>(static_cast<LONG>(sLocalId)));
  return entry;
}

int CListScreenDlg::ChosenEntryId(CComboBox& box) {
  const int sel = box.GetCurSel();
  if (sel < 0) return -1;
  const DWORD_PTR data = box.GetItemData(sel);
  // The whole value is compared with the heading mark before it is cut back to a short.
  return data == static_cast<DWORD_PTR>(CB_ERR) ? -1 : static_cast<short>(data);
}

// nRemembered is a position in the box, not a local id. A negative one picks the last entry: with
// 3 entries, -1 selects position 2. FALSE means the box is empty and nothing was selected.
BOOL CListScreenDlg::ChooseEntry(CComboBox& box, int nRemembered) {
  const int count = box.GetCount();
  if (count <= 0) return FALSE;
  box.SetCurSel(nRemembered >= 0 ? nRemembered : count - 1);
  return TRUE;
}

void CListScreenDlg::ChooseLastIfNone(CComboBox& box) {
  // A selection already made is kept, and an empty box is left without one.
  if (box.GetCurSel() < 0 && box.GetCount() > 0) box.SetCurSel(box.GetCount() - 1);
}
