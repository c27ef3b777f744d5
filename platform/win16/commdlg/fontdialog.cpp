// ChooseFont: the "Font" dialog over the faces that GDI enumerates on the screen, the printer's
// DC or both, with the style, the size in points, the effects and a sample.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "commdlg/common.h"
#include "kernel/ansitext.h"

namespace win16 {

namespace {

using commdlg::CommonDialog;

constexpr int kSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
// The order is a code that Style, Chosen and Accept rely on: bit 0 is italic and bit 1 is bold, so
// 3 is "Bold Italic". cmb2 is unsorted and keeps the same indexes.
constexpr const char* kStyles[] = {"Regular", "Italic", "Bold", "Bold Italic"};

struct NamedColor {
  const char* name;
  COLORREF color;
};
// The sixteen colours of the VGA.
constexpr NamedColor kColors[] = {
    {"Black", RGB(0, 0, 0)},       {"Maroon", RGB(128, 0, 0)},    {"Green", RGB(0, 128, 0)},
    {"Olive", RGB(128, 128, 0)},   {"Navy", RGB(0, 0, 128)},      {"Purple", RGB(128, 0, 128)},
    {"Teal", RGB(0, 128, 128)},    {"Gray", RGB(128, 128, 128)},  {"Silver", RGB(192, 192, 192)},
    {"Red", RGB(255, 0, 0)},       {"Lime", RGB(0, 255, 0)},      {"Yellow", RGB(255, 255, 0)},
    {"Blue", RGB(0, 0, 255)},      {"Fuchsia", RGB(255, 0, 255)}, {"Aqua", RGB(0, 255, 255)},
    {"White", RGB(255, 255, 255)},
};

struct Face {
  std::string name;
  BYTE charSet = ANSI_CHARSET;
  BYTE pitchAndFamily = 0;
  INT type = 0;          // RASTER_FONTTYPE, TRUETYPE_FONTTYPE, DEVICE_FONTTYPE
  bool printer = false;  // found on the printer's DC
};

// What AddFace gets through the enumeration's LPARAM: where to add, the caller's CF_ flags to
// filter by, and which device is being listed.
struct Collect {
  std::vector<Face>* faces;
  DWORD flags;
  bool printer;
};

// Returns 1 in all cases, since 0 would stop the enumeration; a face that is filtered out or
// already known is merely skipped. The screen is enumerated first, so a face on both devices keeps
// its screen entry.
INT AddFace(const ENUMLOGFONT* elf, const NEWTEXTMETRIC*, INT type, LPARAM data) {
  auto* c = reinterpret_cast<Collect*>(data);
  const LOGFONT& lf = elf->elfLogFont;
  // Only a face that is raster and neither TrueType nor device counts as not scalable; a vector
  // face, with none of the three bits, passes.
  const bool scalable =
      (type & (TRUETYPE_FONTTYPE | DEVICE_FONTTYPE)) != 0 || (type & RASTER_FONTTYPE) == 0;
  if ((c->flags & CF_FIXEDPITCHONLY) != 0 && (lf.lfPitchAndFamily & 0x03) != FIXED_PITCH) return 1;
  if ((c->flags & CF_TTONLY) != 0 && (type & TRUETYPE_FONTTYPE) == 0) return 1;
  if ((c->flags & CF_SCALABLEONLY) != 0 && !scalable) return 1;
  if ((c->flags & CF_ANSIONLY) != 0 && lf.lfCharSet != ANSI_CHARSET) return 1;
  const std::string name(lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE));
  for (const Face& f : *c->faces)
    if (AnsiEqualNoCase(f.name, name)) return 1;
  c->faces->push_back({name, lf.lfCharSet, lf.lfPitchAndFamily, type, c->printer});
  return 1;
}

// The state of the controls is the choice, and Chosen turns it into a LOGFONT for the sample, for
// Other and for Accept. The caller's record stays untouched until Accept has passed its checks.
class FontDialog : public CommonDialog {
 public:
  FontDialog(CHOOSEFONT& cf, std::vector<Face> faces, INT dpi)
      : cf_(cf), faces_(std::move(faces)), dpi_(dpi) {}
  // WM_SETFONT does not hand the font over to the control, so the dialog has to delete the last
  // one itself.
  ~FontDialog() override {
    if (sample_ != 0) DeleteObject(sample_);
  }

 protected:
  void Init() override;
  bool Command(WORD id, WORD code, HWND control) override;
  bool Other(UINT msg, WPARAM wParam, LPARAM lParam, BOOL* result) override;
  void Apply(const std::string& text) override;

 private:
  const Face* FaceNamed(const std::string& name) const;
  int Style() const;
  bool Size(INT* points) const;
  LOGFONT Chosen(INT points) const;
  void UpdateSample();
  void Accept();

  CHOOSEFONT& cf_;
  std::vector<Face> faces_;
  INT dpi_;
  HFONT sample_ = 0;
};

// The pointer leads into faces_, which is not changed after construction; nullptr means a typed
// name that is not listed.
const Face* FontDialog::FaceNamed(const std::string& name) const {
  for (const Face& f : faces_)
    if (AnsiEqualNoCase(f.name, name)) return &f;
  return nullptr;
}

int FontDialog::Style() const {
  const LRESULT at = SendDlgItemMessage(hwnd, cmb2, CB_GETCURSEL, 0, 0);
  return at < 0 ? 0 : static_cast<int>(at);
}

// Accepts 1 to 999 and nothing after the number, so "12pt" and an empty text fail. On failure
// *points keeps its value, which Other uses for its default of 10.
bool FontDialog::Size(INT* points) const {
  const std::string text = Text(cmb3);
  char* end = nullptr;
  const long n = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || end == nullptr || *end != 0 || n <= 0 || n > 999) return false;
  *points = static_cast<INT>(n);
  return true;
}

LOGFONT FontDialog::Chosen(INT points) const {
  LOGFONT lf;
  const std::string face = Text(cmb1);
  const Face* f = FaceNamed(face);
  // Negative, so GDI takes it as the height of the characters without the internal leading. Adding
  // 36, half of 72, rounds: 10 points at 96 dpi give (960 + 36) / 72 = 13, so -13.
  lf.lfHeight = static_cast<INT>(-((points * dpi_ + 36) / 72));
  const int style = Style();
  lf.lfWeight = (style & 2) != 0 ? FW_BOLD : 400;
  lf.lfItalic = (style & 1) != 0 ? 1 : 0;
  lf.lfUnderline = IsDlgButtonChecked(hwnd, chx2) != 0 ? 1 : 0;
  lf.lfStrikeOut = IsDlgButtonChecked(hwnd, chx1) != 0 ? 1 : 0;
  lf.lfCharSet = f != nullptr ? f->charSet : ANSI_CHARSET;
  lf.lfPitchAndFamily = f != nullptr ? f->pitchAndFamily : BYTE{0};
  CopyToBuffer(face, lf.lfFaceName, LF_FACESIZE);
  return lf;
}

void FontDialog::Init() {
  Show(psh15, (cf_.Flags & CF_SHOWHELP) != 0);
  const bool effects = (cf_.Flags & CF_EFFECTS) != 0;
  for (WORD id : {chx1, chx2, cmb4, grp1, stc4}) Show(id, effects);
  for (const Face& f : faces_)
    SendDlgItemMessage(hwnd, cmb1, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(f.name.c_str()));
  for (const char* s : kStyles)
    SendDlgItemMessage(hwnd, cmb2, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
  for (int size : kSizes) {
    if ((cf_.Flags & CF_LIMITSIZE) != 0 && (size < cf_.nSizeMin || size > cf_.nSizeMax)) continue;
    SendDlgItemMessage(hwnd, cmb3, CB_ADDSTRING, 0,
                       reinterpret_cast<LPARAM>(std::to_string(size).c_str()));
  }
  // Stays at Black when no entry matches. The top byte of the COLORREF is masked off, as the table
  // holds plain RGB values.
  size_t color = 0;
  for (size_t i = 0; i < std::size(kColors); ++i) {
    SendDlgItemMessage(hwnd, cmb4, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kColors[i].name));
    if (kColors[i].color == (cf_.rgbColors & 0xFFFFFF)) color = i;
  }
  SendDlgItemMessage(hwnd, cmb4, CB_SETCURSEL, static_cast<WPARAM>(color), 0);
  // The font given, or the first face at 10 points.
  std::string face = faces_.empty() ? "" : faces_.front().name;
  int style = 0;
  INT points = 10;
  if ((cf_.Flags & CF_INITTOLOGFONTSTRUCT) != 0 && cf_.lpLogFont != nullptr) {
    const LOGFONT& lf = *cf_.lpLogFont;
    face.assign(lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE));
    // Builds the index of kStyles: weight 700 and italic give 2 | 1 = 3, "Bold Italic"; weight 500
    // counts as regular.
    style = (lf.lfItalic != 0 ? 1 : 0) | (lf.lfWeight >= 600 ? 2 : 0);
    // The way back from Chosen's height, rounded: -13 at 96 dpi gives (936 + 48) / 96 = 10 points.
    // A height of 0 keeps the 10 set above.
    if (lf.lfHeight != 0) points = static_cast<INT>((std::abs(lf.lfHeight) * 72 + dpi_ / 2) / dpi_);
    CheckDlgButton(hwnd, chx1, lf.lfStrikeOut != 0 ? 1 : 0);
    CheckDlgButton(hwnd, chx2, lf.lfUnderline != 0 ? 1 : 0);
  }
  // Comes after the LOGFONT, so a known style name overrides its weight and slant; an unknown one
  // changes nothing.
  if ((cf_.Flags & CF_USESTYLE) != 0 && cf_.lpszStyle != nullptr)
    for (int i = 0; i < 4; ++i)
      if (AnsiEqualNoCase(cf_.lpszStyle, kStyles[i])) style = i;
  SetDlgItemText(hwnd, cmb1, face.c_str());
  SendDlgItemMessage(hwnd, cmb1, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                     reinterpret_cast<LPARAM>(face.c_str()));
  SendDlgItemMessage(hwnd, cmb2, CB_SETCURSEL, static_cast<WPARAM>(style), 0);
  SetDlgItemInt(hwnd, cmb3, static_cast<UINT>(points), FALSE);
  UpdateSample();
}

void FontDialog::UpdateSample() {
  INT points = 0;
  if (!Size(&points)) return;
  LOGFONT lf = Chosen(points);
  HFONT font = CreateFontIndirect(&lf);
  // The control is given the new font before the old one is deleted, so that it is not left
  // holding a deleted one.
  SendDlgItemMessage(hwnd, stc5, WM_SETFONT, font, TRUE);
  if (sample_ != 0) DeleteObject(sample_);
  sample_ = font;
}

// Checks size and face before writing anything to the caller's record, so a refused choice leaves
// it as it was.
void FontDialog::Accept() {
  INT points = 0;
  const bool limited = (cf_.Flags & CF_LIMITSIZE) != 0;
  if (!Size(&points) || (limited && (points < cf_.nSizeMin || points > cf_.nSizeMax))) {
    const std::string range =
        limited ? std::to_string(cf_.nSizeMin) + " and " + std::to_string(cf_.nSizeMax)
                : std::string("1 and 999");
    MessageBox(hwnd, ("The size must be between " + range + " points.").c_str(), "Font",
               MB_OK | MB_ICONEXCLAMATION);
    SetFocus(Item(cmb3));
    Refused();
    return;
  }
  const Face* face = FaceNamed(Text(cmb1));
  if (face == nullptr && (cf_.Flags & CF_FORCEFONTEXIST) != 0) {
    MessageBox(hwnd, "There is no font with that name.\nChoose a font from the list of fonts.",
               "Font", MB_OK | MB_ICONEXCLAMATION);
    SetFocus(Item(cmb1));
    Refused();
    return;
  }
  if (cf_.lpLogFont != nullptr) *cf_.lpLogFont = Chosen(points);
  // In tenths of a point: 12 points give 120.
  cf_.iPointSize = points * 10;
  const int style = Style();
  UINT type = (style & 2) != 0 ? BOLD_FONTTYPE : 0;
  if ((style & 1) != 0) type |= ITALIC_FONTTYPE;
  if (style == 0) type |= REGULAR_FONTTYPE;
  if (face != nullptr) {
    type |= face->printer ? PRINTER_FONTTYPE : SCREEN_FONTTYPE;
    type |= static_cast<UINT>(face->type & 0x07);
  }
  cf_.nFontType = type;
  if ((cf_.Flags & CF_EFFECTS) != 0) {
    const LRESULT at = SendDlgItemMessage(hwnd, cmb4, CB_GETCURSEL, 0, 0);
    if (at >= 0 && static_cast<size_t>(at) < std::size(kColors))
      cf_.rgbColors = kColors[static_cast<size_t>(at)].color;
  }
  if ((cf_.Flags & CF_USESTYLE) != 0 && cf_.lpszStyle != nullptr)
    CopyToBuffer(kStyles[style], cf_.lpszStyle, LF_FACESIZE);
  End(IDOK);
}

bool FontDialog::Command(WORD id, WORD code, HWND) {
  switch (id) {
    case IDOK: Accept(); return true;
    case IDCANCEL: End(IDCANCEL); return true;
    case cmb1:
    case cmb2:
    case cmb3:
      if (code == CBN_SELCHANGE) {
        // The edit of a combo box shows the selection only after this notification.
        const LRESULT at = SendDlgItemMessage(hwnd, id, CB_GETCURSEL, 0, 0);
        char text[LF_FACESIZE] = {};
        // cmb2 is a drop-down list without an edit, so it has no text to bring up to date. For the
        // others it must happen before UpdateSample, which reads the face and size from the edits.
        if (at >= 0 && id != cmb2)
          SendDlgItemMessage(hwnd, id, CB_GETLBTEXT, static_cast<WPARAM>(at),
                             reinterpret_cast<LPARAM>(text));
        if (text[0] != 0) SetDlgItemText(hwnd, id, text);
      }
      if (code == CBN_SELCHANGE || code == CBN_EDITCHANGE) UpdateSample();
      return true;
    case chx1:
    case chx2:
      if (code == BN_CLICKED) UpdateSample();
      return true;
    default: return false;
  }
}

// Answers a request for the font as it stands in the controls; lParam points to the LOGFONT to
// fill. An unusable size leaves points at 10.
bool FontDialog::Other(UINT msg, WPARAM, LPARAM lParam, BOOL* result) {
  if (msg != WM_CHOOSEFONT_GETLOGFONT || lParam == 0) return false;
  INT points = 10;
  Size(&points);
  *reinterpret_cast<LOGFONT*>(lParam) = Chosen(points);
  *result = TRUE;
  return true;
}

// Sets just the controls that the answer names, leaving the others as they are, and then presses
// OK, so that the choice passes the same checks as one made by hand.
void FontDialog::Apply(const std::string& text) {
  const commdlg::Items items(text);
  // An answer that cannot be carried out ends the dialog as failed, rather than going through
  // Refused; error has to be set before End.
  auto refuse = [&](const std::string& why) {
    modal::Refuse(why.c_str());
    error = CDERR_DIALOGFAILURE;
    End(-1);
  };
  if (items.Has("Face")) {
    const std::string face = items.Get("Face");
    SetDlgItemText(hwnd, cmb1, face.c_str());
    SendDlgItemMessage(hwnd, cmb1, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                       reinterpret_cast<LPARAM>(face.c_str()));
    // CB_SELECTSTRING matches by beginning, so "Arial" may pick "Arial Narrow" and put that in the
    // edit; the text is set again to keep the name asked for.
    SetDlgItemText(hwnd, cmb1, face.c_str());
  }
  if (items.Has("Style")) {
    int style = -1;
    for (int i = 0; i < 4; ++i)
      if (AnsiEqualNoCase(items.Get("Style"), kStyles[i])) style = i;
    if (style < 0) return refuse("no font style \"" + items.Get("Style") + "\"");
    SendDlgItemMessage(hwnd, cmb2, CB_SETCURSEL, static_cast<WPARAM>(style), 0);
  }
  if (items.Has("Size")) SetDlgItemText(hwnd, cmb3, items.Get("Size").c_str());
  // Only "1" checks the box; another value clears it.
  if (items.Has("Strikeout")) CheckDlgButton(hwnd, chx1, items.Get("Strikeout") == "1" ? 1 : 0);
  if (items.Has("Underline")) CheckDlgButton(hwnd, chx2, items.Get("Underline") == "1" ? 1 : 0);
  if (items.Has("Color")) {
    COLORREF c = 0;
    // Text that does not parse matches no entry and is refused like an unlisted colour; "255,0,0"
    // finds Red and selects entry 9.
    auto it = std::find_if(std::begin(kColors), std::end(kColors), [&](const NamedColor& n) {
      return commdlg::ParseColor(items.Get("Color"), &c) && n.color == c;
    });
    if (it == std::end(kColors))
      return refuse("the colour \"" + items.Get("Color") + "\" is not one of the dialog's");
    SendDlgItemMessage(hwnd, cmb4, CB_SETCURSEL, static_cast<WPARAM>(it - std::begin(kColors)), 0);
  }
  Press(IDOK);
}

void WriteTemplate(user::TemplateWriter& w) {
  constexpr DWORD kCombo = WS_BORDER | WS_VSCROLL | WS_TABSTOP | WS_GROUP;
  // The 17 must match the number of items below.
  w.Dialog(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 17, 36, 24, 264, 140, "Font");
  auto item = [&](INT x, INT y, INT cx, INT cy, WORD id, DWORD style, BYTE cls, const char* t) {
    w.Item(x, y, cx, cy, id, style, cls);
    w.String(t);
    w.Byte(0);
  };
  item(6, 4, 94, 9, stc1, SS_LEFT, 0x82, "&Font:");
  // Sorted, unlike cmb2 and cmb4, because faces are looked up by name and not by index.
  item(6, 14, 94, 76, cmb1, kCombo | CBS_DROPDOWN | CBS_SORT | CBS_AUTOHSCROLL, 0x85, "");
  item(106, 4, 64, 9, stc2, SS_LEFT, 0x82, "Font St&yle:");
  item(106, 14, 64, 60, cmb2, kCombo | CBS_DROPDOWNLIST, 0x85, "");
  item(176, 4, 30, 9, stc3, SS_LEFT, 0x82, "&Size:");
  item(176, 14, 30, 76, cmb3, kCombo | CBS_DROPDOWN, 0x85, "");
  item(212, 6, 46, 14, IDOK, WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON, 0x80, "OK");
  item(212, 24, 46, 14, IDCANCEL, WS_TABSTOP | BS_PUSHBUTTON, 0x80, "Cancel");
  item(212, 42, 46, 14, psh15, WS_TABSTOP | BS_PUSHBUTTON, 0x80, "&Help");
  item(6, 34, 94, 52, grp1, BS_GROUPBOX, 0x80, "Effects");
  item(12, 44, 60, 12, chx1, WS_TABSTOP | WS_GROUP | BS_AUTOCHECKBOX, 0x80, "Stri&keout");
  item(12, 56, 60, 12, chx2, WS_TABSTOP | BS_AUTOCHECKBOX, 0x80, "&Underline");
  item(12, 68, 30, 9, stc4, SS_LEFT, 0x82, "&Color:");
  item(42, 66, 54, 80, cmb4, kCombo | CBS_DROPDOWNLIST, 0x85, "");
  item(106, 92, 100, 9, 0xFFFF, SS_LEFT, 0x82, "Sample");
  item(106, 102, 152, 32, stc5, SS_CENTER | SS_NOPREFIX | WS_BORDER, 0x82, "AaBbYyZz");
  item(6, 130, 1, 1, grp2, SS_LEFT, 0x82, "");
}

}  // namespace

BOOL ChooseFont(CHOOSEFONT* lpcf) {
  if (lpcf == nullptr || lpcf->lStructSize != sizeof(CHOOSEFONT)) {
    commdlg::SetError(CDERR_STRUCTSIZE);
    return FALSE;
  }
  CHOOSEFONT& cf = *lpcf;
  if ((cf.Flags & (CF_ENABLETEMPLATE | CF_ENABLETEMPLATEHANDLE)) != 0) {
    commdlg::SetError(CDERR_NOTEMPLATE);
    return FALSE;
  }
  if ((cf.Flags & CF_ENABLEHOOK) != 0 && cf.lpfnHook == nullptr) {
    commdlg::SetError(CDERR_NOHOOK);
    return FALSE;
  }
  if ((cf.Flags & CF_LIMITSIZE) != 0 && cf.nSizeMax < cf.nSizeMin) {
    commdlg::SetError(CFERR_MAXLESSTHANMIN);
    return FALSE;
  }
  std::vector<Face> faces;
  HDC screen = GetDC(0);
  // The screen's resolution serves unless only printer fonts are asked for; then the printer's
  // replaces it below, so that points convert for that device.
  INT dpi = GetDeviceCaps(screen, LOGPIXELSY);
  if ((cf.Flags & CF_SCREENFONTS) != 0) {
    Collect c{&faces, cf.Flags, false};
    EnumFontFamilies(screen, nullptr, AddFace, reinterpret_cast<LPARAM>(&c));
  }
  ReleaseDC(0, screen);
  if ((cf.Flags & CF_PRINTERFONTS) != 0 && cf.hDC != 0) {
    Collect c{&faces, cf.Flags, true};
    EnumFontFamilies(cf.hDC, nullptr, AddFace, reinterpret_cast<LPARAM>(&c));
    if ((cf.Flags & CF_SCREENFONTS) == 0) dpi = GetDeviceCaps(cf.hDC, LOGPIXELSY);
  }
  // Also reached when the flags name no device, when printer fonts alone come without a DC, or
  // when the filters drop every face.
  if (faces.empty()) {
    commdlg::SetError(CFERR_NOFONTS);
    return FALSE;
  }
  // Init offers the first face as the default, so this order, which ignores case, decides which it
  // is.
  std::sort(faces.begin(), faces.end(), [](const Face& a, const Face& b) {
    return AnsiUpperCopy(a.name) < AnsiUpperCopy(b.name);
  });
  // Init divides by the resolution, so a value of 0 or less is replaced by 96.
  FontDialog dialog(cf, std::move(faces), dpi > 0 ? dpi : 96);
  if ((cf.Flags & CF_ENABLEHOOK) != 0) dialog.hook = cf.lpfnHook;
  dialog.record = reinterpret_cast<LPARAM>(lpcf);
  user::TemplateWriter w;
  WriteTemplate(w);
  modal::Question q;
  q.kind = kFontDialog;
  q.title = "Font";
  if ((cf.Flags & CF_INITTOLOGFONTSTRUCT) != 0 && cf.lpLogFont != nullptr)
    q.text.assign(cf.lpLogFont->lfFaceName, strnlen(cf.lpLogFont->lfFaceName, LF_FACESIZE));
  q.flags = cf.Flags;
  return dialog.Run(q, w, cf.hwndOwner) == IDOK ? TRUE : FALSE;
}

}  // namespace win16
