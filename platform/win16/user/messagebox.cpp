// MessageBox: a dialog made from a template of its own, in the look of Windows 3.1: the icon
// at the top left, the text beside it (left-aligned, wrapped at five eighths of the screen),
// the buttons centred in a row below, the box centred on the screen. It answers from the
// machine's scripted modal answers.
#include <algorithm>

#include "user/dialogstate.h"

namespace win16 {

using namespace user;

namespace {

// MessageBox keeps this on its stack and the dialog holds only its address, in DWL_USER, so it
// must outlive the dialog.
struct BoxInfo {
  std::vector<WORD> buttons;
  WORD answer = 0;  // the scripted button, 0 when keys and clicks answer
};

// The default covers IDNO, so an id added to ButtonsOf needs its own case here or its button reads
// No.
const char* LabelOf(WORD id) {
  switch (id) {
    case IDOK: return "OK";
    case IDCANCEL: return "Cancel";
    case IDABORT: return "&Abort";
    case IDRETRY: return "&Retry";
    case IDIGNORE: return "&Ignore";
    case IDYES: return "&Yes";
    default: return "&No";
  }
}

// The order is the one on screen, and the default button's index counts in it. The list is never
// empty, since MB_OK and unknown types fall to the default; MessageBox relies on that when it
// takes size() - 1.
std::vector<WORD> ButtonsOf(UINT style) {
  switch (style & MB_TYPEMASK) {
    case MB_OKCANCEL: return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE: return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL: return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO: return {IDYES, IDNO};
    case MB_RETRYCANCEL: return {IDRETRY, IDCANCEL};
    default: return {IDOK};
  }
}

// These are integer resource ids cast to pointers, not strings to read; BoxTemplate writes the
// number itself. Null means a box without an icon.
LPCSTR IconOf(UINT style) {
  switch (style & MB_ICONMASK) {
    case MB_ICONHAND: return IDI_HAND;
    case MB_ICONQUESTION: return IDI_QUESTION;
    case MB_ICONEXCLAMATION: return IDI_EXCLAMATION;
    case MB_ICONASTERISK: return IDI_ASTERISK;
    default: return nullptr;
  }
}

bool Has(const std::vector<WORD>& list, WORD id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

BOOL MessageBoxProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_INITDIALOG) {
    SetWindowLong(dialog, DWL_USER, lParam);
    auto* info = reinterpret_cast<BoxInfo*>(lParam);
    // Posted rather than ended here, so that a scripted answer takes the same WM_COMMAND path as a
    // click on the button.
    if (info->answer != 0)
      PostMessage(dialog, WM_COMMAND, info->answer,
                  MAKELPARAM(GetDlgItem(dialog, info->answer), BN_CLICKED));
    return FALSE;  // the focus is the default button's, set by MessageBox
  }
  if (msg == WM_CTLCOLOR) {
    // The box and its text take the colours its owner gives message boxes.
    const WORD type = HighWord(lParam);
    if (type != CTLCOLOR_DLG && type != CTLCOLOR_STATIC) return FALSE;
    HWND owner = GetWindow(dialog, GW_OWNER);
    // The owner gets the DC in wParam and can set its text colours there. Without an owner, or
    // when it answers 0, the default brush is used.
    auto brush = owner != 0 ? static_cast<HBRUSH>(SendMessage(owner, WM_CTLCOLOR, wParam,
                                                              MAKELPARAM(dialog, CTLCOLOR_MSGBOX)))
                            : HBRUSH{0};
    if (brush == 0) brush = DefCtlColor(wParam, CTLCOLOR_MSGBOX);
    return static_cast<BOOL>(brush);
  }
  if (msg != WM_COMMAND) return FALSE;
  auto* info = reinterpret_cast<BoxInfo*>(GetWindowLong(dialog, DWL_USER));
  // The pointer is zero until WM_INITDIALOG has stored it.
  if (info == nullptr) return FALSE;
  WORD id = wParam;
  // Escape and the close box are Cancel; a box with only OK takes them as OK.
  if (id == IDCANCEL && !Has(info->buttons, IDCANCEL)) {
    // A Yes/No or Abort/Retry/Ignore box has neither button to fall back on, so Escape is
    // swallowed and the box stays open.
    if (info->buttons.size() == 1 && info->buttons[0] == IDOK) EndDialog(dialog, IDOK);
    return TRUE;
  }
  if (Has(info->buttons, id)) EndDialog(dialog, id);
  return TRUE;
}

// Measures the text in pixels, lays the box out in dialog units, then writes the header and the
// items in the order icon, text, buttons.
std::vector<BYTE> BoxTemplate(const std::string& text, const std::string& title, UINT style,
                              const std::vector<WORD>& buttons, size_t defButton) {
  const INT ux = static_cast<INT>(LOWORD(GetDialogBaseUnits()));
  const INT uy = static_cast<INT>(HIWORD(GetDialogBaseUnits()));
  // Pixels to dialog units, rounded up so that the text's rectangle does not come out too small.
  // With ux = 8, 33 pixels give (132 + 7) / 8 = 17 units, which is 34 pixels.
  auto duX = [&](int px) { return static_cast<INT>((px * 4 + ux - 1) / ux); };
  auto duY = [&](int px) { return static_cast<INT>((px * 8 + uy - 1) / uy); };
  constexpr INT kMargin = 8, kButtonWidth = 40, kButtonHeight = 14, kButtonGap = 6;
  const INT screenW = GetSystemMetrics(SM_CXSCREEN), screenH = GetSystemMetrics(SM_CYSCREEN);
  // The text's size in the system font, wrapped at five eighths of the screen.
  HDC hdc = GetDC(0);
  HGDIOBJ old = SelectObject(hdc, GetStockObject(SYSTEM_FONT));
  // The right edge is the wrapping width, 400 on a 640-pixel screen; DT_CALCRECT draws nothing and
  // changes the rectangle to the size the text needs.
  RECT calc{0, 0, static_cast<INT>(screenW * 5 / 8), 0};
  // DT_NOPREFIX has to agree with SS_NOPREFIX on the text item below, or a text with an & would be
  // measured differently from how it is drawn.
  DrawText(hdc, text.c_str(), static_cast<INT>(text.size()), &calc,
           DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
  SelectObject(hdc, old);
  ReleaseDC(0, hdc);
  const bool icon = IconOf(style) != nullptr;
  const INT iconW = icon ? duX(GetSystemMetrics(SM_CXICON)) : INT{0};
  const INT iconH = icon ? duY(GetSystemMetrics(SM_CYICON)) : INT{0};
  const INT textW = duX(calc.right - calc.left), textH = duY(calc.bottom - calc.top);
  const INT textX = static_cast<INT>(kMargin + (icon ? iconW + kMargin : 0));
  const INT contentH = std::max(iconH, textH);
  const INT n = static_cast<INT>(buttons.size());
  // Three buttons need 3 * 40 + 2 * 6 = 132 units, so with both margins such a box is at least 148
  // wide, however short its text.
  const INT rowW = static_cast<INT>(n * kButtonWidth + (n - 1) * kButtonGap);
  const INT width = std::max<INT>(static_cast<INT>(textX + textW + kMargin),
                                  static_cast<INT>(rowW + 2 * kMargin));
  const INT buttonsY = static_cast<INT>(kMargin + contentH + kMargin);
  const INT height = static_cast<INT>(buttonsY + kButtonHeight + kMargin);
  // The width goes back to pixels for the centring: 148 units at ux = 8 are 296 pixels, which on a
  // 640-pixel screen leaves 172 at the left, or 86 units. A box larger than the screen starts at
  // 0.
  const INT x = duX(std::max(0, (screenW - width * ux / 4) / 2));
  const INT y = duY(std::max(0, (screenH - height * uy / 8) / 2));

  TemplateWriter w;
  // DS_ABSALIGN makes x and y screen coordinates; without it they would count from the owner and
  // the centring would be off.
  DWORD dialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_ABSALIGN;
  if ((style & MB_SYSTEMMODAL) != 0) dialogStyle |= DS_SYSMODAL;
  // The count must equal the items written below: the buttons, the text and the icon if there is
  // one.
  w.Dialog(dialogStyle, static_cast<BYTE>(n + 1 + (icon ? 1 : 0)), x, y, width, height, title);
  constexpr WORD kIconId = 0xFFF0, kTextId = 0xFFFF;
  if (icon) {
    w.Item(kMargin, static_cast<INT>(kMargin + (contentH - iconH) / 2), iconW, iconH, kIconId,
           SS_ICON, 0x82);
    // 0xFF announces a number in place of a string, here the icon's id; the zero byte after it
    // says that no creation data follows.
    w.Byte(0xFF);
    w.Word(static_cast<INT>(reinterpret_cast<uintptr_t>(IconOf(style))));
    w.Byte(0);
  }
  w.Item(textX, static_cast<INT>(kMargin + (contentH - textH) / 2), textW, textH, kTextId,
         SS_LEFT | SS_NOPREFIX, 0x82);
  w.String(text);
  w.Byte(0);
  INT bx = static_cast<INT>((width - rowW) / 2);
  for (size_t i = 0; i < buttons.size(); ++i) {
    // Only the first button opens a group, so the arrow keys can move through the whole row.
    DWORD bs =
        WS_TABSTOP | (i == 0 ? WS_GROUP : 0) | (i == defButton ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
    w.Item(bx, buttonsY, kButtonWidth, kButtonHeight, buttons[i], bs, 0x80);
    w.String(LabelOf(buttons[i]));
    w.Byte(0);
    bx = static_cast<INT>(bx + kButtonWidth + kButtonGap);
  }
  return std::move(w.Bytes());
}

// The windows a box disables: the owner for an application-modal box, every top-level
// window of the task for a task-modal one, every top-level window for a system-modal one.
std::vector<HWND> ToDisable(HWND owner, UINT style) {
  std::vector<HWND> list;
  // The owner may be a child window, but it is the top-level window around it that gets disabled.
  // An application-modal box without an owner disables nothing.
  HWND top = owner != 0 ? TopLevelOf(owner) : HWND{0};
  if (top != 0) list.push_back(top);
  if ((style & MB_MODEMASK) == MB_APPLMODAL) return list;
  const bool system = (style & MB_MODEMASK) == MB_SYSTEMMODAL;
  const HTASK task = GetCurrentTask();
  for (HWND h = GetWindow(GetDesktopWindow(), GW_CHILD); h != 0; h = GetWindow(h, GW_HWNDNEXT))
    if (h != top && (system || GetWindowTask(h) == task)) list.push_back(h);
  return list;
}

}  // namespace

// The question goes to Take before anything is created, so without a usable answer no window
// appears and the result is 0.
INT MessageBox(HWND parent, LPCSTR text, LPCSTR title, UINT style) {
  modal::Question q;
  q.kind = modal::kMessageBox;
  q.title = title != nullptr ? title : "Error";
  q.text = text != nullptr ? text : "";
  q.flags = style;
  modal::Answer answer;
  if (!modal::Take(q, &answer)) return 0;
  BoxInfo info;
  info.buttons = ButtonsOf(style);
  // An answer by input names no button yet, so there is nothing to check. For a scripted one, Take
  // has already removed it from the queue; Refuse only changes the record.
  if (!answer.byInput && !Has(info.buttons, static_cast<WORD>(answer.result))) {
    modal::Refuse(
        ("the scripted answer " + std::to_string(answer.result) + " is not a button of the box")
            .c_str());
    return 0;
  }
  info.answer = answer.byInput ? WORD{0} : static_cast<WORD>(answer.result);
  // The default button's number is in the second byte of the style, counted from 0, and is held to
  // the buttons there are: MB_DEFBUTTON3 on a Yes/No box gives min(2, 1) = 1, the No button.
  size_t defButton = std::min<size_t>((style & MB_DEFMASK) >> 8, info.buttons.size() - 1);
  if ((style & MB_ICONMASK) != 0 && IconOf(style) != nullptr) MessageBeep(style & MB_ICONMASK);
  std::vector<BYTE> bytes = BoxTemplate(q.text, q.title, style, info.buttons, defButton);
  HWND dialog = CreateDialogFromTemplate(0, bytes.data(), bytes.size(), parent, MessageBoxProc,
                                         reinterpret_cast<LPARAM>(&info));
  if (dialog == 0) {
    // Take has already noted the scripted result, so the failure has to overwrite it.
    RecordModalResult(0);
    return 0;
  }
  // This can only follow the creation, since the button's window does not exist before it.
  if ((style & MB_NOFOCUS) == 0)
    if (auto st = DialogOf(dialog)) st->focusSaved = GetDlgItem(dialog, info.buttons[defButton]);
  INT result = RunDialog(dialog, MSGF_MESSAGEBOX, ToDisable(parent, style));
  if (result < 0) result = 0;
  RecordModalResult(result);
  return result;
}

}  // namespace win16
