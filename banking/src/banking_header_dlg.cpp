/*
 * Runs the header screen shared by checks and card charges: payee, account, date, reference,
 * amount and memo. The derived dialogs supply their templates, commands and account list, and the
 * base class fills the boxes and checks the names on leaving. Callers set the members before
 * DoModal and read them back afterwards. The payee and account boxes are bound as controls only,
 * so UpdateData moves their names in neither direction; the names are set by a selection or by
 * TakeHeader.
 */
#include "banking/banking_header_dlg.h"

#include "app/appdata.h"
#include "app/date_text.h"
#include "app/controls/box_refill.h"
#include "app/controls/selection_done.h"
#include "banking/banking_list_dlg.h"
#include "banking/payee_boxes.h"
#include "mfc/ddx.h"

BEGIN_MESSAGE_MAP(CBankingHeaderDlg, CBaseDlg)
  ON_MESSAGE(UWM_SELECTION_DONE, OnSelectionDone)
END_MESSAGE_MAP()

CBankingHeaderDlg::CBankingHeaderDlg(const Look& look, CWnd* pParent) : CBaseDlg(look.nPortrait, pParent), m_look(look) {
  if (CAppData* app = GetAppData()) m_date = app->CurrentTime();
}

void CBankingHeaderDlg::DoDataExchange(CDataExchange* pDX) {
  CBaseDlg::DoDataExchange(pDX);
  DDX_Control(pDX, kPayeeBox, m_payeeBox);
  DDX_Control(pDX, kAccountBox, m_accountBox);
  DDX_Text(pDX, kRefBox, m_strRef);
  DDX_Text(pDX, kBalanceBox, m_strBalance);
  DDX_DateTimeCtrl(pDX, kDateBox, m_date);
  DDX_Text(pDX, kAmountBox, m_strAmount);
  DDX_Text(pDX, kMemoBox, m_strMemo);
}

BOOL CBankingHeaderDlg::InitHeader() {
  InitScreen(m_look.nToolbar, IDB_BANKING_HEADER_TOOLBAR, m_look.nExitCommand, m_look.nPortrait, m_look.nLandscape);
  for (UINT id : {2u, 1144u, 3u, 1120u, 4u, 1142u, 1124u}) m_skin.RegisterControl(this, id);
  m_skin.SetControlImage(this, IDC_BANKHDR_PICTURE, IDB_BANKING_PICTURE);
  // The lists go in before the texts, and the stored names are then written into the boxes by
  // hand, because UpdateData(FALSE) below does not show them.
  FillBoxes();
  m_accountBox.SetWindowText(m_strAccount);
  m_payeeBox.SetWindowText(m_strPayee);
  // A document opened again shows its own date, not today's.
  ShowDateText(*GetAppData(), m_strDateText, m_date);
  UpdateData(FALSE);
  return TRUE;
}

void CBankingHeaderDlg::FillBoxes() {
  m_accountBox.SetItems(AccountNames());
  FillPayeeBox(m_payeeBox);
}

BOOL CBankingHeaderDlg::TakeHeader() {
  // Reads the edit fields and the date first, as EndWithDate later turns m_date into text. The
  // names are checked in order: when the account is refused, the payee is not looked at and the
  // dialog stays open.
  UpdateData(TRUE);
  return TakeChosenName(*this, m_accountBox, m_strAccount, u"account") &&
         TakeChosenName(*this, m_payeeBox, m_strPayee, u"payee");
}

void CBankingHeaderDlg::EndWithDate() {
  m_strDateText = GetAppData()->TodayDateText(m_date);
  EndDialog(IDOK);
}

// Leaving hands the header on as it stands, with the date it shows; with
// no payee there is nothing to go on with.
void CBankingHeaderDlg::OnExit() {
  if (!TakeHeader()) return;
  // The dialog still ends with IDOK, so the flag is what tells an exit without a payee from an
  // ordinary one.
  if (m_strPayee.IsEmpty()) m_bSkipLines = TRUE;
  EndWithDate();
}

LRESULT CBankingHeaderDlg::OnSelectionDone(WPARAM wParam, LPARAM lParam) {
  const CString text = TakeSelectionText(wParam);
  if (HIWORD(lParam) != 0) return 1;
  // Brings in what was typed into the other fields; without it, the UpdateData(FALSE) below would
  // write their older values over the typing.
  UpdateData(TRUE);
  switch (LOWORD(lParam)) {
    case kPayeeBox: m_strPayee = text; break;
    case kAccountBox:
      m_strAccount = text;
      // The balance belongs to the account, so it changes with it; choosing a payee leaves it
      // alone.
      m_strBalance = GetAppData()->AccountBalanceText(text);
      break;
    default: break;
  }
  UpdateData(FALSE);
  return 1;
}

void CBankingHeaderDlg::ShowStoredAgain() {
  RefillKeepingTexts({&m_accountBox, &m_payeeBox}, [this] { FillBoxes(); });
  // Typed fields are read in before the new balance is shown, so that showing it does not undo
  // them. The account used is the last one stored in m_strAccount, not a text half typed in its
  // box.
  UpdateData(TRUE);
  if (!m_strAccount.IsEmpty()) m_strBalance = GetAppData()->AccountBalanceText(m_strAccount);
  UpdateData(FALSE);
}

// ---- Check ---------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CCheckDlg, CBankingHeaderDlg)
  ON_COMMAND(CCheckDlg::kCmdSave, OnSave)
  ON_COMMAND(CCheckDlg::kCmdList, OnList)
  ON_COMMAND(CCheckDlg::kCmdExit, OnExit)
END_MESSAGE_MAP()

CCheckDlg::CCheckDlg(CWnd* pParent)
    : CBankingHeaderDlg({kPortraitTemplate, kLandscapeTemplate, IDT_BANK_CHECK, kCmdExit}, pParent) {}

BOOL CCheckDlg::OnInitDialog() { return InitHeader(); }

CStringArray* CCheckDlg::AccountNames() { return GetAppData()->GetBankAccountList(); }

void CCheckDlg::OnSave() {
  if (TakeHeader()) EndWithDate();
}

void CCheckDlg::OnList() {
  // EndDialog only marks the modal loop to end, so the header lives on, hidden, while the list
  // runs inside this handler. IDCANCEL makes EditHeader copy nothing back.
  EndDialog(IDCANCEL);
  m_bSkipLines = TRUE;
  ShowWindow(SW_HIDE);
  CCheckListDlg list(nullptr);
  list.DoModal();
}

// ---- Credit card charge ----------------------------------------------------------

BEGIN_MESSAGE_MAP(CCreditCardChargeDlg, CBankingHeaderDlg)
  ON_COMMAND(CCreditCardChargeDlg::kCmdSave, OnSave)
  ON_COMMAND(CCreditCardChargeDlg::kCmdList, OnList)
  ON_COMMAND(CCreditCardChargeDlg::kCmdExit, OnExit)
END_MESSAGE_MAP()

CCreditCardChargeDlg::CCreditCardChargeDlg(CWnd* pParent)
    : CBankingHeaderDlg({kPortraitTemplate, kLandscapeTemplate, IDT_CARD_CHARGE, kCmdExit}, pParent) {}

BOOL CCreditCardChargeDlg::OnInitDialog() {
  CAppData* app = GetAppData();
  CStringArray* cards = app->GetCreditCardAccountList();
  // A new charge starts on the card of the last one saved here, while the
  // handheld still holds that card: a download may have renamed it or
  // taken it away.
  if (m_strAccount.IsEmpty()) {
    const CString last = app->GetLastInput(kLastCardAccount);
    // Stops at the first match. With "Card A" and "Card B" held, a last card of "Card B" is
    // preset, while "Card C" leaves the account empty. This must come before InitHeader, which
    // puts the name into the box.
    for (INT_PTR i = 0; i < cards->GetSize() && m_strAccount.IsEmpty(); ++i)
      if ((*cards)[i] == last) m_strAccount = last;
  }
  return InitHeader();
}

CStringArray* CCreditCardChargeDlg::AccountNames() { return GetAppData()->GetCreditCardAccountList(); }

void CCreditCardChargeDlg::OnSave() {
  if (!TakeHeader()) return;
  EndWithDate();
  // Reached only after the names were accepted, so a refused name is not remembered; leaving by
  // Exit does not change the remembered card either.
  GetAppData()->SetLastInput(kLastCardAccount, m_strAccount);
}

void CCreditCardChargeDlg::OnList() {
  EndDialog(IDCANCEL);
  m_bSkipLines = TRUE;
  ShowWindow(SW_HIDE);
  CCreditCardChargeListDlg list(nullptr);
  list.DoModal();
}
