/*
 * Runs a modal dialog whose working data lives in a SampleState owned by the caller. The pointer
 * comes in as the parameter of WM_INITDIALOG and is kept in the window's DWL_USER slot, where
 * later messages find it. SampleProc hands each message to a helper, and the helpers append a line
 * to the event list for what they handled. The controls' values are copied into the state when the
 * user saves or confirms, not on cancel. A worker thread shares the same state through two atomic
 * flags, so WM_DESTROY ends it before the dialog is gone.
 */
#include "sample_dialog.h"

#include <chrono>

#include "sample_ids.h"
#include "wince/msgbox.h"
#include "wince/rsrc.h"

namespace sample {
namespace {

constexpr UINT kWorkerDone = WM_APP + 1;

// Gives null until WM_INITDIALOG has stored the pointer, so callers test it before use.
SampleState* StateOf(HWND dlg) { return reinterpret_cast<SampleState*>(GetWindowLongPtrW(dlg, DWL_USER)); }

void Log(HWND dlg, const std::string& event) {
  if (SampleState* s = StateOf(dlg)) s->events.push_back(event);
}

std::u16string ItemText(HWND dlg, int id) {
  // Text beyond 255 characters is cut, and the zeroed buffer gives an empty string when there is
  // no text.
  WCHAR buf[256] = {};
  GetDlgItemTextW(dlg, id, buf, 256);
  return buf;
}

// Moves the controls to the places a template gives them.
void LayOut(HWND dlg, int templateId) {
  HRSRC res = FindResourceW(Module(), MAKEINTRESOURCE(templateId), RT_DIALOG);
  if (!res) return;
  const void* data = LockResource(LoadResource(Module(), res));
  gwes::DialogTemplate t;
  if (!gwes::ParseDialogTemplate(data, SizeofResource(Module(), res), &t)) return;
  for (const gwes::DialogItem& item : t.items) {
    HWND control = GetDlgItem(dlg, int(item.id));
    // A template item without a matching control is skipped, so the two templates need not hold
    // exactly the same ids.
    if (!control) continue;
    // Template places are in dialog units. The item becomes a rectangle with right and bottom
    // edges so that MapDialogRect can turn all four into pixels; the size is then taken from their
    // differences.
    RECT r{item.x, item.y, item.x + item.cx, item.y + item.cy};
    MapDialogRect(dlg, &r);
    MoveWindow(control, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
  }
  InvalidateRect(dlg, nullptr, TRUE);
}

void AddStrings(HWND dlg, int id, UINT msg, std::initializer_list<const char16_t*> texts) {
  for (const char16_t* t : texts) SendDlgItemMessageW(dlg, id, msg, 0, reinterpret_cast<LPARAM>(t));
}

void SetUpCommandBar(HWND dlg, SampleState& s) {
  s.commandBar = CommandBar_Create(Module(), dlg, 1);
  CommandBar_InsertMenubar(s.commandBar, Module(), IDM_SAMPLE, 0);
  CommandBar_AddBitmap(s.commandBar, Module(), IDB_SAMPLE_TOOLBAR, 6, 20, 20);
  CommandBar_LoadToolbar(s.commandBar, Module(), IDR_SAMPLE_TOOLBAR, 0);
  SendMessageW(s.commandBar, TB_SETBUTTONSIZE, 0, MAKELONG(23, 23));
}

void InitDialog(HWND dlg, SampleState& s) {
  AddStrings(dlg, IDC_CUSTOMER, CB_ADDSTRING,
             {u"Delta Supply", u"Acme", u"Acme:Shop 2", u"Beta Stores", u"Corner Cafe"});
  AddStrings(dlg, IDC_TERMS, CB_ADDSTRING, {u"Due on receipt", u"Net 15", u"Net 30"});
  SendDlgItemMessageW(dlg, IDC_TERMS, CB_SETCURSEL, 0, 0);
  AddStrings(dlg, IDC_LINES, LB_ADDSTRING,
             {u"2 x Coffee  4.50", u"1 x Muffin  2.25", u"3 x Tea  6.00", u"1 x Bagel  1.75", u"2 x Juice  5.00"});
  HWND qty = GetDlgItem(dlg, IDC_QTY);
  // The range is set without a redraw because the position set next draws the bar once with both
  // values.
  SetScrollRange(qty, SB_CTL, 1, 20, FALSE);
  SetScrollPos(qty, SB_CTL, 1, TRUE);
  SendDlgItemMessageW(dlg, IDC_PROGRESS, PBM_SETRANGE, 0, MAKELPARAM(0, 100));
  CheckRadioButton(dlg, IDC_CASH, IDC_CARD, IDC_CASH);
  SendDlgItemMessageW(dlg, IDC_MEMO, EM_LIMITTEXT, 60, 0);
  SetUpCommandBar(dlg, s);
  // The dialog was created from the portrait template, so only a landscape start needs moving. The
  // flag is what WM_SIZE later compares with.
  s.landscape = gwes::IsLandscape();
  if (s.landscape) LayOut(dlg, IDD_SAMPLE_WIDE);
}

// Moves the controls' values into the record; false (with the reason shown)
// when a value is missing.
bool Exchange(HWND dlg, SampleState& s) {
  // Values gather in a local record that replaces s.data at the end, so a refused exchange leaves
  // the earlier data as it was.
  SampleData d;
  d.customer = ItemText(dlg, IDC_CUSTOMER);
  if (d.customer.empty()) {
    MessageBoxW(dlg, u"Customer is empty!", u"Sample", MB_OK | MB_ICONEXCLAMATION);
    SetFocus(GetDlgItem(dlg, IDC_CUSTOMER));
    return false;
  }
  // With nothing selected this is CB_ERR, -1, the same as the field's default; the list box below
  // does likewise with LB_ERR.
  d.terms = int(SendDlgItemMessageW(dlg, IDC_TERMS, CB_GETCURSEL, 0, 0));
  DateTime_GetSystemtime(GetDlgItem(dlg, IDC_DATE), &d.date);
  d.memo = ItemText(dlg, IDC_MEMO);
  d.pin = ItemText(dlg, IDC_PIN);
  d.card = IsDlgButtonChecked(dlg, IDC_CARD) == BST_CHECKED;
  d.print = IsDlgButtonChecked(dlg, IDC_PRINT) == BST_CHECKED;
  d.line = int(SendDlgItemMessageW(dlg, IDC_LINES, LB_GETCURSEL, 0, 0));
  d.qty = GetScrollPos(GetDlgItem(dlg, IDC_QTY), SB_CTL);
  s.data = d;
  return true;
}

// The worker moves the progress bar by messages only and reports its end.
void StartWorker(HWND dlg, SampleState& s) {
  // A press while a worker still runs starts nothing.
  if (!s.workerDone) return;
  // A finished worker may still be unjoined if its end message has not been handled yet, and
  // assigning over a joinable std::thread would terminate the program.
  if (s.worker.joinable()) s.worker.join();
  // Both flags are reset before the thread starts; done later, this could overwrite what the new
  // worker had already set.
  s.workerDone = false;
  s.stop = false;
  HWND bar = GetDlgItem(dlg, IDC_PROGRESS);
  s.worker = std::thread([dlg, bar, &s] {
    // Ten steps, 10 to 100, with the stop flag read before each. SendMessageW waits until the
    // dialog's thread has handled the step.
    for (int p = 10; p <= 100 && !s.stop; p += 10) {
      SendMessageW(bar, PBM_SETPOS, WPARAM(p), 0);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Set before the post, so the handler of the message finds the flag already true.
    s.workerDone = true;
    PostMessageW(dlg, kWorkerDone, 0, 0);
  });
}

// A worker is joined only when it no longer waits on this thread.
void StopWorker(SampleState& s) {
  s.stop = true;
  // The worker may be waiting inside SendMessageW for this thread, and a plain join would then
  // block both for good. Peeking lets that call return; the worker next sees the stop flag, leaves
  // its loop and sets workerDone.
  while (!s.workerDone) {
    MSG msg;
    PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);  // runs the messages it sends
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (s.worker.joinable()) s.worker.join();
}

void DrawGoButton(const DRAWITEMSTRUCT& di) {
  bool down = (di.itemState & ODS_SELECTED) != 0;
  HBRUSH face = CreateSolidBrush(down ? RGB(0x1E, 0x6E, 0x32) : RGB(0x2E, 0x9A, 0x4A));
  HPEN edge = CreatePen(PS_SOLID, 1, RGB(0x1A, 0x50, 0x28));
  HGDIOBJ ob = SelectObject(di.hDC, face), op = SelectObject(di.hDC, edge);
  RoundRect(di.hDC, di.rcItem.left, di.rcItem.top, di.rcItem.right, di.rcItem.bottom, 6, 6);
  // The old brush and pen go back first, since a GDI object must not be deleted while selected
  // into a device context.
  SelectObject(di.hDC, ob);
  SelectObject(di.hDC, op);
  DeleteObject(face);
  DeleteObject(edge);
  RECT t = di.rcItem;
  SetBkMode(di.hDC, TRANSPARENT);
  SetTextColor(di.hDC, RGB(255, 255, 255));
  DrawTextW(di.hDC, u"Go", 2, &t, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

INT_PTR CALLBACK DetailProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM) {
  if (msg == WM_INITDIALOG) return TRUE;
  if (msg == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
    // The id of the pressed button becomes the result of DialogBoxParamW: 1 for OK, 2 for Cancel.
    EndDialog(dlg, LOWORD(wParam));
    return TRUE;
  }
  return FALSE;
}

void Command(HWND dlg, SampleState& s, int id, int code) {
  switch (id) {
    case IDC_TERMS:
      if (code == CBN_SELCHANGE)
        Log(dlg, "sel terms " + std::to_string(SendDlgItemMessageW(dlg, IDC_TERMS, CB_GETCURSEL, 0, 0)));
      break;
    case IDC_CUSTOMER:
      if (code == CBN_SELCHANGE)
        Log(dlg, "sel customer " + std::to_string(SendDlgItemMessageW(dlg, IDC_CUSTOMER, CB_GETCURSEL, 0, 0)));
      else if (code == CBN_EDITCHANGE)
        Log(dlg, "edit customer");
      break;
    case IDC_MEMO:
      if (code == EN_CHANGE) Log(dlg, "edit memo");
      break;
    case IDC_PRINT:
    case IDC_CASH:
    case IDC_CARD:
      if (code == BN_CLICKED) Log(dlg, id == IDC_PRINT ? "click print" : id == IDC_CASH ? "click cash" : "click card");
      break;
    case IDC_LINES:
      if (code == LBN_SELCHANGE)
        Log(dlg, "select line " + std::to_string(SendDlgItemMessageW(dlg, IDC_LINES, LB_GETCURSEL, 0, 0)));
      break;
    case IDC_GO:
      if (code == BN_CLICKED) {
        Log(dlg, "go");
        StartWorker(dlg, s);
      }
      break;
    case ID_TB_INVENTORY:
    case ID_TB_CUSTOMER:
    case ID_TB_EMPLOYEE:
    case ID_TB_COMPANY:
    case ID_TB_VENDOR:
    case ID_TB_HOME:
      Log(dlg, "command " + std::to_string(id));
      break;
    case ID_MENU_DETAILS:
      // The call returns only when the detail dialog has closed, so the event is logged afterwards
      // and carries its result, as in "details 1".
      Log(dlg, "details " +
                   std::to_string(DialogBoxParamW(Module(), MAKEINTRESOURCE(IDD_SAMPLE_DETAIL), dlg, DetailProc, 0)));
      break;
    case ID_MENU_CLEAR:
      SendDlgItemMessageW(dlg, IDC_LINES, LB_RESETCONTENT, 0, 0);
      Log(dlg, "cleared");
      break;
    case ID_MENU_SAVE_CLOSE:
      // The dialog is marked ended first; the box still runs from here.
      if (!Exchange(dlg, s)) break;
      EndDialog(dlg, IDOK);
      Log(dlg, "saved box " + std::to_string(MessageBoxW(dlg, u"Saved.", u"Sample", MB_OK)));
      break;
    case IDOK:
      if (Exchange(dlg, s)) EndDialog(dlg, IDOK);
      break;
    case IDCANCEL:
    case ID_MENU_EXIT:
      // No exchange happens here, so s.data keeps what it held.
      EndDialog(dlg, IDCANCEL);
      break;
    default:
      break;
  }
}

void Scroll(HWND dlg, HWND bar, int code, int pos) {
  int p = GetScrollPos(bar, SB_CTL);
  switch (code) {
    case SB_LINEUP: p -= 1; break;
    case SB_LINEDOWN: p += 1; break;
    case SB_PAGEUP: p -= 5; break;
    case SB_PAGEDOWN: p += 5; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: p = pos; break;
    default: return;
  }
  SetScrollPos(bar, SB_CTL, p, TRUE);
  // SetScrollPos holds the position within the range 1 to 20, so the value is read back before it
  // is shown. From 18, a page down asks for 23 and yields 20.
  p = GetScrollPos(bar, SB_CTL);
  SetDlgItemInt(dlg, IDC_QTYTEXT, UINT(p), FALSE);
  Log(dlg, "qty " + std::to_string(p));
}

}  // namespace

// Looks the module up by the address of a function in it, so resources come from the module this
// code is linked into.
HINSTANCE Module() { return wince::ModuleFromAddress(reinterpret_cast<const void*>(&SampleProc)); }

INT_PTR RunSample(SampleState* state, HWND owner) {
  return DialogBoxParamW(Module(), MAKEINTRESOURCE(IDD_SAMPLE), owner, SampleProc, reinterpret_cast<LPARAM>(state));
}

INT_PTR CALLBACK SampleProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  SampleState* s = StateOf(dlg);
  switch (msg) {
    case WM_INITDIALOG:
      // Stored before the controls are set up, so notifications raised during set-up already find
      // the state.
      SetWindowLongPtrW(dlg, DWL_USER, lParam);
      InitDialog(dlg, *reinterpret_cast<SampleState*>(lParam));
      return TRUE;
    case WM_COMMAND:
      if (s) Command(dlg, *s, LOWORD(wParam), HIWORD(wParam));
      return TRUE;
    case WM_NOTIFY: {
      auto* nm = reinterpret_cast<NMHDR*>(lParam);
      if (nm->idFrom == IDC_DATE && nm->code == DTN_DATETIMECHANGE) {
        const SYSTEMTIME& t = reinterpret_cast<NMDATETIMECHANGE*>(lParam)->st;
        Log(dlg, "date " + std::to_string(t.wYear) + "-" + std::to_string(t.wMonth) + "-" + std::to_string(t.wDay));
      }
      return TRUE;
    }
    case WM_VSCROLL:
      if (reinterpret_cast<HWND>(lParam) == GetDlgItem(dlg, IDC_QTY))
        Scroll(dlg, reinterpret_cast<HWND>(lParam), LOWORD(wParam), short(HIWORD(wParam)));
      return TRUE;
    case WM_DRAWITEM:
      if (wParam == IDC_GO) {
        DrawGoButton(*reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
        return TRUE;
      }
      return FALSE;
    case WM_SIZE: {
      if (!s) return FALSE;
      // A size of 320 by 188 counts as landscape; equal sides count as portrait. Sizes that keep
      // the orientation move nothing.
      bool landscape = LOWORD(lParam) > HIWORD(lParam);
      if (landscape != s->landscape) {
        s->landscape = landscape;
        LayOut(dlg, landscape ? IDD_SAMPLE_WIDE : IDD_SAMPLE);
        Log(dlg, landscape ? "layout landscape" : "layout portrait");
      }
      return FALSE;
    }
    case kWorkerDone:
      // The flag is tested because an earlier worker's message can arrive after a new one has
      // started; joining that one here could block on a thread that waits for this one.
      if (s && s->worker.joinable() && s->workerDone) s->worker.join();
      Log(dlg, "progress done");
      return TRUE;
    case WM_DESTROY:
      if (s) StopWorker(*s);
      return FALSE;
    default:
      return FALSE;
  }
}

}  // namespace sample
