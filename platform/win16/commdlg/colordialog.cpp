// ChooseColor: the "Color" dialog, its colours as owner-drawn cells to click and the chosen
// colour's components as numbers.
#include <cstdio>

#include "commdlg/common.h"

namespace win16 {

namespace {

using commdlg::CommonDialog;

constexpr WORD kBasicCell = 0x02D0;   // 48 cells, row by row
constexpr WORD kCustomCell = 0x0300;  // 16 cells
constexpr WORD kPreview = 0x02C0;
constexpr int kBasicCount = 48;
constexpr int kCustomCount = 16;

// The basic colours, six rows of eight.
constexpr COLORREF kBasic[kBasicCount] = {
    RGB(255, 128, 128), RGB(255, 255, 128), RGB(128, 255, 128), RGB(0, 255, 128),
    RGB(128, 255, 255), RGB(0, 128, 255),   RGB(255, 128, 192), RGB(255, 128, 255),
    RGB(255, 0, 0),     RGB(255, 255, 0),   RGB(128, 255, 0),   RGB(0, 255, 64),
    RGB(0, 255, 255),   RGB(0, 128, 192),   RGB(128, 128, 192), RGB(255, 0, 255),
    RGB(128, 64, 64),   RGB(255, 128, 64),  RGB(0, 255, 0),     RGB(0, 128, 128),
    RGB(0, 64, 128),    RGB(128, 128, 255), RGB(128, 0, 64),    RGB(255, 0, 128),
    RGB(128, 0, 0),     RGB(255, 128, 0),   RGB(0, 128, 0),     RGB(0, 128, 64),
    RGB(0, 0, 255),     RGB(0, 0, 160),     RGB(128, 0, 128),   RGB(128, 0, 255),
    RGB(64, 0, 0),      RGB(128, 64, 0),    RGB(0, 64, 0),      RGB(0, 64, 64),
    RGB(0, 0, 128),     RGB(0, 0, 64),      RGB(64, 0, 64),     RGB(64, 0, 128),
    RGB(0, 0, 0),       RGB(128, 128, 0),   RGB(128, 128, 64),  RGB(128, 128, 128),
    RGB(64, 128, 128),  RGB(192, 192, 192), RGB(64, 0, 64),     RGB(255, 255, 255),
};

// Moves each side in by one pixel, the width of the frame just drawn: 0,0,16,12 becomes 1,1,15,11.
void Shrink(RECT& r) {
  ++r.left;
  ++r.top;
  --r.right;
  --r.bottom;
}

// Keeps the chosen colour in step between the cells, the three number edits and the preview. The
// caller's record gets its result in Accept, so a cancelled dialog leaves its colours as they
// were.
class ColorDialog : public CommonDialog {
 public:
  explicit ColorDialog(CHOOSECOLOR& cc) : cc_(cc) {
    for (int i = 0; i < kCustomCount; ++i)
      custom_[i] = cc.lpCustColors != nullptr ? cc.lpCustColors[i] : RGB(255, 255, 255);
    // The mask drops the high byte, so that comparing with a cell's colour looks at red, green and
    // blue alone.
    color_ = (cc.Flags & CC_RGBINIT) != 0 ? cc.rgbResult & 0xFFFFFF : RGB(0, 0, 0);
  }

 protected:
  void Init() override;
  bool Command(WORD id, WORD code, HWND control) override;
  bool Other(UINT msg, WPARAM wParam, LPARAM lParam, BOOL* result) override;
  void Apply(const std::string& text) override;

 private:
  void SetColor(COLORREF c);
  void Accept();
  COLORREF CellColor(WORD id) const;

  CHOOSECOLOR& cc_;
  // A working copy of the caller's custom colours, white where the caller gives none; Accept
  // copies it back.
  COLORREF custom_[kCustomCount] = {};
  // The last valid colour. While an edit is empty or too large, this stays behind what the edits
  // show.
  COLORREF color_ = 0;
  // The custom cell that "Add" fills next, 0 to 15.
  int nextCustom_ = 0;
  bool typing_ = false;  // the edits are being set: their changes are not the user's
};

COLORREF ColorDialog::CellColor(WORD id) const {
  if (id >= kBasicCell && id < kBasicCell + kBasicCount) return kBasic[id - kBasicCell];
  if (id >= kCustomCell && id < kCustomCell + kCustomCount) return custom_[id - kCustomCell];
  // Any other id, the preview's among them, stands for the chosen colour.
  return color_;
}

void ColorDialog::Init() {
  Show(psh15, (cc_.Flags & CC_SHOWHELP) != 0);
  SetColor(color_);
}

void ColorDialog::SetColor(COLORREF c) {
  color_ = c & 0xFFFFFF;
  // Setting an edit sends EN_CHANGE back to Command. Without this flag, going from 255,0,0 to
  // 0,0,255 would fail: after the first edit is set, Command would read 0,0,0 into color_, and the
  // blue written last would be 0.
  typing_ = true;
  SetDlgItemInt(hwnd, edt1, GetRValue(color_), FALSE);
  SetDlgItemInt(hwnd, edt2, GetGValue(color_), FALSE);
  SetDlgItemInt(hwnd, edt3, GetBValue(color_), FALSE);
  typing_ = false;
  InvalidateRect(Item(kPreview), nullptr, FALSE);
}

// Reads the edits anew instead of trusting color_, which ignores invalid input: with 300 typed,
// color_ still holds the earlier colour, and OK must complain rather than return it.
void ColorDialog::Accept() {
  BYTE parts[3] = {};
  for (int i = 0; i < 3; ++i) {
    BOOL ok = FALSE;
    const UINT n = GetDlgItemInt(hwnd, static_cast<WORD>(edt1 + i), &ok, FALSE);
    // An empty edit gives ok = FALSE, and so does a minus sign, since the number is read as
    // unsigned.
    if (!ok || n > 255) {
      MessageBox(hwnd, "Please enter a number between 0 and 255.", "Color",
                 MB_OK | MB_ICONEXCLAMATION);
      SetFocus(Item(static_cast<WORD>(edt1 + i)));
      // Does nothing for a user, who can correct the number; a scripted dialog goes on to its next
      // answer.
      Refused();
      return;
    }
    parts[i] = static_cast<BYTE>(n);
  }
  color_ = RGB(parts[0], parts[1], parts[2]);
  // The hook looks at the new colour in the caller's record, so it is stored before the call and
  // put back if the hook refuses with a nonzero answer.
  const COLORREF before = cc_.rgbResult;
  cc_.rgbResult = color_;
  if ((cc_.Flags & CC_ENABLEHOOK) != 0 &&
      CallHook(commdlg::Message(COLOROKSTRING), 0, reinterpret_cast<LPARAM>(&cc_)) != 0) {
    cc_.rgbResult = before;
    Refused();
    return;
  }
  // Comes after the hook's consent, so a refused OK leaves the caller's custom colours alone.
  if (cc_.lpCustColors != nullptr)
    for (int i = 0; i < kCustomCount; ++i) cc_.lpCustColors[i] = custom_[i];
  End(IDOK);
}

bool ColorDialog::Command(WORD id, WORD code, HWND) {
  if ((id >= kBasicCell && id < kBasicCell + kBasicCount) ||
      (id >= kCustomCell && id < kCustomCell + kCustomCount)) {
    // A click on a custom cell also makes it the next one to be filled. The basic ids end at
    // 0x02FF, right below kCustomCell, so this one comparison tells the two kinds apart.
    if (id >= kCustomCell) nextCustom_ = id - kCustomCell;
    SetColor(CellColor(id));
    return true;
  }
  switch (id) {
    case IDOK: Accept(); return true;
    case IDCANCEL: End(IDCANCEL); return true;
    case edt1:
    case edt2:
    case edt3:
      if (code == EN_CHANGE && !typing_) {
        BOOL ok[3] = {};
        const UINT r = GetDlgItemInt(hwnd, edt1, &ok[0], FALSE);
        const UINT g = GetDlgItemInt(hwnd, edt2, &ok[1], FALSE);
        const UINT b = GetDlgItemInt(hwnd, edt3, &ok[2], FALSE);
        // Half-typed input, such as an emptied edit, is passed over in silence; Accept is where it
        // is reported.
        if (ok[0] && ok[1] && ok[2] && r < 256 && g < 256 && b < 256) {
          color_ = RGB(static_cast<BYTE>(r), static_cast<BYTE>(g), static_cast<BYTE>(b));
          InvalidateRect(Item(kPreview), nullptr, FALSE);
        }
      }
      return true;
    case psh1:  // add to the custom colours, filling them in turn
      custom_[nextCustom_] = color_;
      InvalidateRect(Item(static_cast<WORD>(kCustomCell + nextCustom_)), nullptr, FALSE);
      // After cell 15 comes cell 0 again, overwriting the oldest addition when cells are filled in
      // turn.
      nextCustom_ = (nextCustom_ + 1) % kCustomCount;
      return true;
    default: return false;
  }
}

bool ColorDialog::Other(UINT msg, WPARAM, LPARAM lParam, BOOL* result) {
  // A registered message by which a hook or program sets the colour, passed in lParam.
  if (msg == commdlg::Message(SETRGBSTRING)) {
    SetColor(static_cast<COLORREF>(lParam));
    *result = TRUE;
    return true;
  }
  if (msg != WM_DRAWITEM) return false;
  const auto* di = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
  // The preview needs no case of its own here: CellColor answers its id with color_.
  const COLORREF c = CellColor(static_cast<WORD>(di->CtlID));
  HBRUSH fill = CreateSolidBrush(c);
  RECT r = di->rcItem;
  FrameRect(di->hDC, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  Shrink(r);
  // The cell of the chosen colour is framed twice.
  if (c == color_ && di->CtlID != kPreview) {
    FrameRect(di->hDC, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    Shrink(r);
  }
  FillRect(di->hDC, &r, fill);
  // The fill brush was created here and must be deleted; the black one is a stock object and must
  // not be.
  DeleteObject(fill);
  *result = TRUE;
  return true;
}

void ColorDialog::Apply(const std::string& text) {
  COLORREF c = 0;
  if (!commdlg::ParseColor(text, &c)) {
    modal::Refuse("a colour dialog's answer is \"R,G,B\"");
    error = CDERR_DIALOGFAILURE;
    End(-1);
    return;
  }
  // A scripted answer takes the user's way: the colour goes into the edits and OK is pressed, so
  // Accept's checks and the hook still apply.
  SetColor(c);
  Press(IDOK);
}

void WriteTemplate(user::TemplateWriter& w) {
  w.Dialog(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
           static_cast<BYTE>(kBasicCount + kCustomCount + 13), 36, 24, 236, 190, "Color");
  auto item = [&](INT x, INT y, INT cx, INT cy, WORD id, DWORD style, BYTE cls, const char* t) {
    w.Item(x, y, cx, cy, id, style, cls);
    w.String(t);
    w.Byte(0);
  };
  item(6, 4, 140, 9, 0xFFFF, SS_LEFT, 0x82, "&Basic Colors:");
  // Eight cells to a row, 18 units apart across and 14 down: cell 10 is column 2 of row 1, at x =
  // 6 + 36 = 42 and y = 14 + 14 = 28. The first cell alone has the tab stop and starts the group.
  for (int i = 0; i < kBasicCount; ++i)
    item(static_cast<INT>(6 + (i % 8) * 18), static_cast<INT>(14 + (i / 8) * 14), 16, 12,
         static_cast<WORD>(kBasicCell + i), BS_OWNERDRAW | (i == 0 ? WS_TABSTOP | WS_GROUP : 0),
         0x80, "");
  item(6, 102, 140, 9, 0xFFFF, SS_LEFT, 0x82, "&Custom Colors:");
  for (int i = 0; i < kCustomCount; ++i)
    item(static_cast<INT>(6 + (i % 8) * 18), static_cast<INT>(112 + (i / 8) * 14), 16, 12,
         static_cast<WORD>(kCustomCell + i), BS_OWNERDRAW | (i == 0 ? WS_TABSTOP | WS_GROUP : 0),
         0x80, "");
  // Disabled, so that it shows the colour without taking clicks.
  item(152, 14, 78, 40, kPreview, BS_OWNERDRAW | WS_DISABLED, 0x80, "");
  // Each label comes right before its edit, since its underlined letter moves the focus to the
  // next control in template order that can take it.
  item(152, 60, 30, 9, 0xFFFF, SS_LEFT, 0x82, "&Red:");
  item(186, 58, 24, 12, edt1, WS_BORDER | WS_TABSTOP | WS_GROUP, 0x81, "");
  item(152, 76, 30, 9, 0xFFFF, SS_LEFT, 0x82, "&Green:");
  item(186, 74, 24, 12, edt2, WS_BORDER | WS_TABSTOP, 0x81, "");
  item(152, 92, 30, 9, 0xFFFF, SS_LEFT, 0x82, "Bl&ue:");
  item(186, 90, 24, 12, edt3, WS_BORDER | WS_TABSTOP, 0x81, "");
  item(152, 110, 78, 14, psh1, WS_TABSTOP | WS_GROUP | BS_PUSHBUTTON, 0x80,
       "&Add to Custom Colors");
  item(6, 146, 44, 14, IDOK, WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON, 0x80, "OK");
  item(56, 146, 44, 14, IDCANCEL, WS_TABSTOP | BS_PUSHBUTTON, 0x80, "Cancel");
  item(106, 146, 44, 14, psh15, WS_TABSTOP | BS_PUSHBUTTON, 0x80, "&Help");
  item(6, 166, 1, 1, stc1, SS_LEFT, 0x82, "");
}

}  // namespace

BOOL ChooseColor(CHOOSECOLOR* lpcc) {
  // The record is checked before any of its other fields is used; each refusal here sets an
  // extended error and shows no dialog.
  if (lpcc == nullptr || lpcc->lStructSize != sizeof(CHOOSECOLOR)) {
    commdlg::SetError(CDERR_STRUCTSIZE);
    return FALSE;
  }
  if ((lpcc->Flags & (CC_ENABLETEMPLATE | CC_ENABLETEMPLATEHANDLE)) != 0) {
    commdlg::SetError(CDERR_NOTEMPLATE);
    return FALSE;
  }
  if ((lpcc->Flags & CC_ENABLEHOOK) != 0 && lpcc->lpfnHook == nullptr) {
    commdlg::SetError(CDERR_NOHOOK);
    return FALSE;
  }
  ColorDialog dialog(*lpcc);
  if ((lpcc->Flags & CC_ENABLEHOOK) != 0) dialog.hook = lpcc->lpfnHook;
  // What the hook receives as lParam with WM_INITDIALOG.
  dialog.record = reinterpret_cast<LPARAM>(lpcc);
  user::TemplateWriter w;
  WriteTemplate(w);
  modal::Question q;
  q.kind = kColorDialog;
  q.title = "Color";
  // The longest text, "255,255,255", needs 12 bytes with its closing zero.
  char rgb[16];
  std::snprintf(rgb, sizeof rgb, "%u,%u,%u", GetRValue(lpcc->rgbResult), GetGValue(lpcc->rgbResult),
                GetBValue(lpcc->rgbResult));
  // The starting colour, in the same form that ParseColor reads from an answer.
  q.text = (lpcc->Flags & CC_RGBINIT) != 0 ? rgb : "0,0,0";
  q.flags = lpcc->Flags;
  // Cancelling and failing both return FALSE; CommDlgExtendedError tells the caller of a failure.
  return dialog.Run(q, w, lpcc->hwndOwner) == IDOK ? TRUE : FALSE;
}

}  // namespace win16
