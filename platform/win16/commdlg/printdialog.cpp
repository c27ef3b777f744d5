// PrintDlg: the "Print" and "Print Setup" dialogs over the printers installed in WIN.INI and
// their drivers (ExtDeviceMode, DeviceCapabilities), handing back DEVMODE and DEVNAMES blocks.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "commdlg/common.h"
#include "kernel/ansitext.h"

namespace win16 {

namespace {

using commdlg::CommonDialog;

// Resolves a print request into a Choice, the printer plus its settings block, taken from the
// caller's global blocks or from WIN.INI. The print and setup dialogs then edit that one Choice by
// reference, the setup dialog running either alone or from inside the print dialog. Settings pass
// through the printer's driver, which is loaded for a short use and released again. A Choice must
// have gone through Load before a dialog reads its settings, because the dialogs use the block
// without checking that it is filled. An accepted Choice is copied back into the caller's global
// memory, with a device context if one was requested.
void WriteSetupTemplate(user::TemplateWriter& w);

struct Printer {
  std::string device;
  std::string driver;
  std::string port;
  std::string Label() const { return device + " on " + port; }
};

// Walks past `index` commas, then cuts at the next comma or at the end of the text and trims
// spaces. Field("PSCRIPT, LPT1:", 1) skips one comma and gives "LPT1:"; index 2 on the same text
// finds no second comma and gives an empty string.
std::string Field(const std::string& list, size_t index) {
  size_t start = 0;
  for (size_t i = 0; i < index; ++i) {
    start = list.find(',', start);
    if (start == std::string::npos) return {};
    ++start;
  }
  std::string f = list.substr(start, list.find(',', start) - start);
  while (!f.empty() && f.front() == ' ') f.erase(0, 1);
  while (!f.empty() && f.back() == ' ') f.pop_back();
  return f;
}

// The printers of WIN.INI [devices] ("Device=DRIVER,PORT,..."), on their first port.
std::vector<Printer> Installed() {
  std::vector<char> keys(4096);
  // A null key asks for the names of all keys in the section, returned as zero-terminated strings
  // one after another with an empty string at the end. That empty string is what stops the loop
  // below.
  GetProfileString("devices", nullptr, "", keys.data(), static_cast<INT>(keys.size()));
  std::vector<Printer> list;
  for (const char* k = keys.data(); *k != 0; k += std::strlen(k) + 1) {
    char value[256] = {};
    GetProfileString("devices", k, "", value, sizeof value);
    Printer p{k, Field(value, 0), Field(value, 1)};
    // An entry without a driver name cannot be bound later, so it is left out of the list.
    if (!p.driver.empty()) list.push_back(p);
  }
  return list;
}

// [windows] device= "Device,DRIVER,PORT".
std::optional<Printer> DefaultPrinter() {
  char value[256] = {};
  GetProfileString("windows", "device", "", value, sizeof value);
  Printer p{Field(value, 0), Field(value, 1), Field(value, 2)};
  // The port may be empty, but without a device and a driver there is nothing to load, so that
  // counts as having no default printer.
  if (p.device.empty() || p.driver.empty()) return std::nullopt;
  return p;
}

// A driver bound for the length of a dialog.
class Driver {
 public:
  explicit Driver(const std::string& name) {
    module_ = LoadLibrary((name + ".DRV").c_str());
    // LoadLibrary reports failure as a value below 32 rather than as zero. The entry points then
    // stay null, Ok() is false, and the destructor makes the same test so that it does not free an
    // error code.
    if (module_ < 32) return;
    devMode_ = reinterpret_cast<LPFNDEVMODE>(GetProcAddress(module_, "EXTDEVICEMODE"));
    caps_ = reinterpret_cast<LPFNDEVCAPS>(GetProcAddress(module_, "DEVICECAPABILITIES"));
  }
  ~Driver() {
    if (module_ >= 32) FreeLibrary(module_);
  }
  Driver(const Driver&) = delete;
  Driver& operator=(const Driver&) = delete;
  bool Ok() const { return devMode_ != nullptr && caps_ != nullptr; }

  // The settings block: the driver's current one, merged with `in` when given; with `prompt`
  // the driver's own dialog is asked first. Empty on failure or cancel.
  std::vector<uint8_t> Settings(HWND hwnd, const Printer& p, const std::vector<uint8_t>* in,
                                bool prompt) const {
    // Mode 0 with no buffers asks the driver how many bytes its block takes. This can be more than
    // sizeof(DEVMODE), because drivers append private data, so the buffer has to be sized from the
    // answer.
    const INT size =
        devMode_(hwnd, module_, nullptr, p.device.c_str(), p.port.c_str(), nullptr, nullptr, 0);
    if (size < static_cast<INT>(sizeof(DEVMODE))) return {};
    std::vector<uint8_t> out(static_cast<size_t>(size));
    // An input block too short to hold a DEVMODE is ignored and the driver starts from its own
    // settings.
    const bool useIn = in != nullptr && in->size() >= sizeof(DEVMODE);
    WORD mode = DM_OUT_BUFFER;
    if (useIn) mode |= DM_IN_BUFFER;
    if (prompt) mode |= DM_IN_PROMPT;
    const INT r = devMode_(
        hwnd, module_, reinterpret_cast<DEVMODE*>(out.data()), p.device.c_str(), p.port.c_str(),
        useIn ? reinterpret_cast<const DEVMODE*>(in->data()) : nullptr, nullptr, mode);
    // Anything but IDOK, including a cancelled driver dialog, becomes an empty block. Callers take
    // that as a sign to keep the settings they already have.
    return r == IDOK ? out : std::vector<uint8_t>{};
  }

  struct Paper {
    WORD code;
    std::string name;
  };
  // Fetches codes and names in two separate calls and pairs them by index: entry i of one belongs
  // to entry i of the other. The first call passes no buffer and returns just the count.
  std::vector<Paper> Papers(const Printer& p) const {
    const DWORD n = caps_(p.device.c_str(), p.port.c_str(), DC_PAPERS, nullptr, nullptr);
    // 0xFFFFFFFF is the driver's failure value of -1 seen as unsigned. The upper limit also bounds
    // the two allocations below, whatever count a driver reports.
    if (n == 0xFFFFFFFF || n == 0 || n > 256) return {};
    std::vector<WORD> codes(n);
    std::vector<char> names(n * CCHPAPERNAME);
    caps_(p.device.c_str(), p.port.c_str(), DC_PAPERS, reinterpret_cast<LPSTR>(codes.data()),
          nullptr);
    caps_(p.device.c_str(), p.port.c_str(), DC_PAPERNAMES, names.data(), nullptr);
    std::vector<Paper> list;
    // Names sit in fixed slots of CCHPAPERNAME bytes, and one that fills its slot has no
    // terminating zero, so strnlen stops the read at the slot's end.
    for (DWORD i = 0; i < n; ++i)
      list.push_back(
          {codes[i], std::string(names.data() + i * CCHPAPERNAME,
                                 strnlen(names.data() + i * CCHPAPERNAME, CCHPAPERNAME))});
    return list;
  }

 private:
  HINSTANCE module_ = 0;
  LPFNDEVMODE devMode_ = nullptr;
  LPFNDEVCAPS caps_ = nullptr;
};

// The block must hold at least a DEVMODE. The pointer goes stale as soon as the vector is replaced
// or resized.
DEVMODE* Mode(std::vector<uint8_t>& block) { return reinterpret_cast<DEVMODE*>(block.data()); }

// What the dialogs choose: the printer and its settings.
struct Choice {
  Printer printer;
  bool isDefault = false;
  // A DEVMODE followed by the driver's private bytes. It is empty until Load succeeds; after that
  // it is replaced only by other non-empty blocks.
  std::vector<uint8_t> devmode;
};

// Makes the choice's settings those of its printer's driver, merged with `in`.
bool Load(Choice& c, HWND hwnd, const std::vector<uint8_t>* in) {
  Driver d(c.printer.driver);
  if (!d.Ok()) return false;
  std::vector<uint8_t> block = d.Settings(hwnd, c.printer, in, false);
  if (block.empty()) return false;
  c.devmode = std::move(block);
  return true;
}

// The port is not compared, so the same device and driver on LPT1: and on COM1: count as one
// printer.
bool SamePrinter(const Printer& a, const Printer& b) {
  return AnsiEqualNoCase(a.device, b.device) && AnsiEqualNoCase(a.driver, b.driver);
}

class SetupDialog : public CommonDialog {
 public:
  SetupDialog(PRINTDLG& pd, Choice& choice) : pd_(pd), choice_(choice) {}

 protected:
  void Init() override;
  bool Command(WORD id, WORD code, HWND control) override;
  void Apply(const std::string& text) override;

 private:
  void ShowChoice();
  void Choose(const Printer& p, bool isDefault);
  void Store();

  PRINTDLG& pd_;
  Choice& choice_;
  // Entry i is also line i of cmb1, which is filled in this order, so a selection index can be
  // used directly on the vector.
  std::vector<Printer> printers_ = Installed();
  // The papers of the current printer, in the order of cmb2. ShowChoice refills both together,
  // which keeps a selected index valid for this vector.
  std::vector<Driver::Paper> papers_;
};

void SetupDialog::Init() {
  Show(psh15, (pd_.Flags & PD_SHOWHELP) != 0);
  for (const Printer& p : printers_)
    SendDlgItemMessage(hwnd, cmb1, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(p.Label().c_str()));
  const std::optional<Printer> def = DefaultPrinter();
  SetDlgItemText(hwnd, stc1, def ? ("(" + def->Label() + ")").c_str() : "(no default printer)");
  ShowChoice();
}

// Redraws every control that depends on the choice, and runs again whenever the printer or its
// settings change. Setting a combo box selection by message sends no CBN_SELCHANGE, so this does
// not lead back into Choose.
void SetupDialog::ShowChoice() {
  CheckRadioButton(hwnd, rad1, rad2, choice_.isDefault ? rad1 : rad2);
  for (size_t i = 0; i < printers_.size(); ++i)
    if (SamePrinter(printers_[i], choice_.printer))
      SendDlgItemMessage(hwnd, cmb1, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
  const DEVMODE* dm = Mode(choice_.devmode);
  CheckRadioButton(hwnd, rad3, rad4, dm->dmOrientation == DMORIENT_LANDSCAPE ? rad4 : rad3);
  Driver d(choice_.printer.driver);
  papers_ = d.Ok() ? d.Papers(choice_.printer) : std::vector<Driver::Paper>{};
  // The previous printer's papers must go first, or the new names would be appended after them and
  // the line numbers would no longer match papers_.
  SendDlgItemMessage(hwnd, cmb2, CB_RESETCONTENT, 0, 0);
  for (size_t i = 0; i < papers_.size(); ++i) {
    SendDlgItemMessage(hwnd, cmb2, CB_ADDSTRING, 0,
                       reinterpret_cast<LPARAM>(papers_[i].name.c_str()));
    if (papers_[i].code == dm->dmPaperSize)
      SendDlgItemMessage(hwnd, cmb2, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
  }
}

// Builds the new choice on the side and moves it in only after its driver has answered, so a
// driver that fails to load leaves the current printer in place. No input block is passed: the new
// printer begins with its own driver's settings, not with those of the printer before it.
void SetupDialog::Choose(const Printer& p, bool isDefault) {
  Choice next{p, isDefault, {}};
  if (!Load(next, hwnd, nullptr)) {
    MessageBox(hwnd, ("The driver of " + p.Label() + " cannot be loaded.").c_str(), "Print Setup",
               MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  choice_ = std::move(next);
  ShowChoice();
}

// The orientation and paper of the controls into the settings, through the driver.
void SetupDialog::Store() {
  std::vector<uint8_t> block = choice_.devmode;
  DEVMODE* dm = Mode(block);
  // dmFields tells the driver which members of the input to take. It is set to the orientation
  // alone here, and the paper size is added below only if a paper is selected.
  dm->dmFields = DM_ORIENTATION;
  dm->dmOrientation = IsDlgButtonChecked(hwnd, rad4) != 0 ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
  const LRESULT paper = SendDlgItemMessage(hwnd, cmb2, CB_GETCURSEL, 0, 0);
  // With no selection the combo box answers CB_ERR, which is negative, and the paper is then left
  // out of the request.
  if (paper >= 0 && static_cast<size_t>(paper) < papers_.size()) {
    dm->dmFields |= DM_PAPERSIZE;
    dm->dmPaperSize = static_cast<INT>(papers_[static_cast<size_t>(paper)].code);
  }
  Driver d(choice_.printer.driver);
  if (!d.Ok()) return;
  std::vector<uint8_t> merged = d.Settings(hwnd, choice_.printer, &block, false);
  // If the driver refuses the merge, the settings from before the call stay.
  if (!merged.empty()) choice_.devmode = std::move(merged);
}

bool SetupDialog::Command(WORD id, WORD code, HWND) {
  switch (id) {
    case IDOK:
      Store();
      End(IDOK);
      return true;
    case IDCANCEL: End(IDCANCEL); return true;
    case rad1:
      // The radio buttons do not check themselves, so without a default printer the click changes
      // nothing. Otherwise Choose loads the printer and ShowChoice moves the mark.
      if (std::optional<Printer> def = DefaultPrinter()) Choose(*def, true);
      return true;
    case rad2: CheckRadioButton(hwnd, rad1, rad2, rad2); return true;
    case cmb1:
      if (code == CBN_SELCHANGE) {
        const LRESULT at = SendDlgItemMessage(hwnd, cmb1, CB_GETCURSEL, 0, 0);
        if (at >= 0 && static_cast<size_t>(at) < printers_.size())
          Choose(printers_[static_cast<size_t>(at)], false);
      }
      return true;
    case rad3:
    case rad4: CheckRadioButton(hwnd, rad3, rad4, id); return true;
    case psh1: {
      // The controls are stored first, so that the driver's own dialog opens with the orientation
      // and paper shown here. Its result is then displayed through ShowChoice, since it may have
      // changed both.
      Store();
      Driver d(choice_.printer.driver);
      std::vector<uint8_t> changed = d.Ok()
                                         ? d.Settings(hwnd, choice_.printer, &choice_.devmode, true)
                                         : std::vector<uint8_t>{};
      if (!changed.empty()) {
        choice_.devmode = std::move(changed);
        ShowChoice();
      }
      return true;
    }
    default: return false;
  }
}

// Fills the dialog from a text of named items. The printer must come first, because Choose resets
// the orientation and refills papers_, which the later items set and search. An unknown printer or
// paper ends the dialog with -1, which PrintDlg treats as not accepted.
void SetupDialog::Apply(const std::string& text) {
  const commdlg::Items items(text);
  if (items.Has("Printer")) {
    const std::string name = items.Get("Printer");
    auto it = std::find_if(printers_.begin(), printers_.end(),
                           [&](const Printer& p) { return AnsiEqualNoCase(p.device, name); });
    if (it == printers_.end()) {
      modal::Refuse(("no printer \"" + name + "\" is installed").c_str());
      error = CDERR_DIALOGFAILURE;
      End(-1);
      return;
    }
    const std::optional<Printer> def = DefaultPrinter();
    // A printer picked by name still counts as the default when it is the one WIN.INI names.
    Choose(*it, def && SamePrinter(*def, *it));
  }
  if (items.Has("Orientation"))
    CheckRadioButton(hwnd, rad3, rad4,
                     AnsiEqualNoCase(items.Get("Orientation"), "Landscape") ? rad4 : rad3);
  if (items.Has("Paper")) {
    const std::string name = items.Get("Paper");
    auto it = std::find_if(papers_.begin(), papers_.end(),
                           [&](const Driver::Paper& p) { return AnsiEqualNoCase(p.name, name); });
    if (it == papers_.end()) {
      modal::Refuse(("the printer has no paper \"" + name + "\"").c_str());
      error = CDERR_DIALOGFAILURE;
      End(-1);
      return;
    }
    SendDlgItemMessage(hwnd, cmb2, CB_SETCURSEL, static_cast<WPARAM>(it - papers_.begin()), 0);
  }
  Press(IDOK);
}

class PrintDialog : public CommonDialog {
 public:
  PrintDialog(PRINTDLG& pd, Choice& choice) : pd_(pd), choice_(choice) {}

 protected:
  void Init() override;
  bool Command(WORD id, WORD code, HWND control) override;
  void Apply(const std::string& text) override;

 private:
  // The driver marks in dmFields which members it supports, so this bit tells whether the printer
  // can make the copies itself.
  bool DriverCopies() { return (Mode(choice_.devmode)->dmFields & DM_COPIES) != 0; }
  void Accept();
  bool Number(WORD id, UINT low, UINT high, UINT* value);

  PRINTDLG& pd_;
  Choice& choice_;
};

// Fills the controls from the caller's record and the choice. It also runs again after an accepted
// setup dialog, as the printer's label and its handling of copies may have changed.
void PrintDialog::Init() {
  SetDlgItemText(hwnd, stc1,
                 ("Printer: " + std::string(choice_.isDefault ? "Default Printer (" : "") +
                  choice_.printer.Label() + (choice_.isDefault ? ")" : ""))
                     .c_str());
  const DWORD f = pd_.Flags;
  // If both flags are set, the selection wins over the page range.
  CheckRadioButton(hwnd, rad1, rad3,
                   (f & PD_SELECTION) != 0  ? rad2
                   : (f & PD_PAGENUMS) != 0 ? rad3
                                            : rad1);
  EnableWindow(Item(rad2), (f & PD_NOSELECTION) == 0);
  for (WORD id : {rad3, edt1, edt2, stc2, stc3}) EnableWindow(Item(id), (f & PD_NOPAGENUMS) == 0);
  // 0xFFFF means no page was given, so the field stays blank instead of showing 65535.
  if (pd_.nFromPage != 0xFFFF) SetDlgItemInt(hwnd, edt1, pd_.nFromPage, FALSE);
  if (pd_.nToPage != 0xFFFF) SetDlgItemInt(hwnd, edt2, pd_.nToPage, FALSE);
  // A count of 0 is shown as 1. When the driver makes the copies and the caller wants that, the
  // number comes from the settings block: nCopies 1 with dmCopies 3 shows 3.
  UINT copies = std::max<UINT>(pd_.nCopies, 1);
  if ((f & PD_USEDEVMODECOPIES) != 0 && DriverCopies())
    copies = static_cast<UINT>(std::max<INT>(Mode(choice_.devmode)->dmCopies, 1));
  SetDlgItemInt(hwnd, edt3, copies, FALSE);
  // The caller wants the driver to make the copies but the driver cannot, so the count is locked.
  // Accept skips a disabled field and keeps its starting value of 1.
  if ((f & PD_USEDEVMODECOPIES) != 0 && !DriverCopies()) EnableWindow(Item(edt3), FALSE);
  CheckDlgButton(hwnd, chx1, (f & PD_PRINTTOFILE) != 0 ? 1 : 0);
  EnableWindow(Item(chx1), (f & PD_DISABLEPRINTTOFILE) == 0);
  Show(chx1, (f & PD_HIDEPRINTTOFILE) == 0);
  CheckDlgButton(hwnd, chx2, (f & PD_COLLATE) != 0 ? 1 : 0);
  Show(psh15, (f & PD_SHOWHELP) != 0);
}

// Reads a field as an unsigned number and accepts it only from `low` to `high`, both included.
// Blank or non-numeric text fails the same way as a number out of range: a message is shown, the
// focus returns to the field and *value is left alone.
bool PrintDialog::Number(WORD id, UINT low, UINT high, UINT* value) {
  BOOL ok = FALSE;
  const UINT n = GetDlgItemInt(hwnd, id, &ok, FALSE);
  if (ok && n >= low && n <= high) {
    *value = n;
    return true;
  }
  MessageBox(hwnd,
             ("This value is not within the range.\nPlease enter a number between " +
              std::to_string(low) + " and " + std::to_string(high) + ".")
                 .c_str(),
             "Print", MB_OK | MB_ICONEXCLAMATION);
  SetFocus(Item(id));
  Refused();
  return false;
}

// Checks every field before it writes to the caller's record, so a refused number leaves the
// record as it was and the dialog open.
void PrintDialog::Accept() {
  const bool pages = IsDlgButtonChecked(hwnd, rad3) != 0;
  UINT from = pd_.nFromPage, to = pd_.nToPage, copies = 1;
  // With nMinPage above nMaxPage the range shrinks to nMaxPage alone: 5 and 3 give low 3 and high
  // 3.
  const UINT low = std::min(pd_.nMinPage, pd_.nMaxPage), high = pd_.nMaxPage;
  // The second page is checked against the first, so with pages 1 to 20 and a start of 5 the end
  // must lie from 5 to 20. A refused start skips the second check, so one message appears.
  if (pages && (!Number(edt1, low, high, &from) || !Number(edt2, from, high, &to))) return;
  if (IsWindowEnabled(Item(edt3)) && !Number(edt3, 1, 9999, &copies)) return;
  pd_.Flags &= ~(PD_SELECTION | PD_PAGENUMS | PD_PRINTTOFILE | PD_COLLATE);
  if (IsDlgButtonChecked(hwnd, rad2) != 0) pd_.Flags |= PD_SELECTION;
  if (pages) pd_.Flags |= PD_PAGENUMS;
  if (IsDlgButtonChecked(hwnd, chx1) != 0) pd_.Flags |= PD_PRINTTOFILE;
  if (IsDlgButtonChecked(hwnd, chx2) != 0) pd_.Flags |= PD_COLLATE;
  pd_.nFromPage = from;
  pd_.nToPage = to;
  // The printer makes the copies when it can and is asked to; else the program prints them.
  if ((pd_.Flags & PD_USEDEVMODECOPIES) != 0 && DriverCopies()) {
    Mode(choice_.devmode)->dmCopies = static_cast<INT>(copies);
    pd_.nCopies = 1;
  } else {
    if (DriverCopies()) Mode(choice_.devmode)->dmCopies = 1;
    pd_.nCopies = copies;
  }
  End(IDOK);
}

bool PrintDialog::Command(WORD id, WORD, HWND) {
  switch (id) {
    case IDOK: Accept(); return true;
    case IDCANCEL: End(IDCANCEL); return true;
    case rad1:
    case rad2:
    case rad3: CheckRadioButton(hwnd, rad1, rad3, id); return true;
    case psh1: {
      // The nested dialog gets the same choice_, so a printer or settings chosen there are already
      // in place when it returns.
      SetupDialog setup(pd_, choice_);
      if ((pd_.Flags & PD_ENABLESETUPHOOK) != 0) setup.hook = pd_.lpfnSetupHook;
      setup.record = reinterpret_cast<LPARAM>(&pd_);
      user::TemplateWriter w;
      WriteSetupTemplate(w);
      modal::Question q;
      q.kind = kPrintSetupDialog;
      q.title = "Print Setup";
      q.text = choice_.printer.Label();
      q.flags = pd_.Flags;
      if (setup.Run(q, w, hwnd) == IDOK) Init();
      return true;
    }
    default: return false;
  }
}

void PrintDialog::Apply(const std::string& text) {
  const commdlg::Items items(text);
  if (items.Has("Range")) {
    const std::string r = items.Get("Range");
    // A range that is neither "Selection" nor "Pages" selects all pages.
    CheckRadioButton(hwnd, rad1, rad3,
                     AnsiEqualNoCase(r, "Selection") ? rad2
                     : AnsiEqualNoCase(r, "Pages")   ? rad3
                                                     : rad1);
  }
  // The numbers are put in as plain text, so they go through the same range checks in Accept as
  // typed ones.
  if (items.Has("From")) SetDlgItemText(hwnd, edt1, items.Get("From").c_str());
  if (items.Has("To")) SetDlgItemText(hwnd, edt2, items.Get("To").c_str());
  if (items.Has("Copies")) SetDlgItemText(hwnd, edt3, items.Get("Copies").c_str());
  if (items.Has("Collate")) CheckDlgButton(hwnd, chx2, items.Get("Collate") == "1" ? 1 : 0);
  if (items.Has("ToFile")) CheckDlgButton(hwnd, chx1, items.Get("ToFile") == "1" ? 1 : 0);
  Press(IDOK);
}

void Item(user::TemplateWriter& w, INT x, INT y, INT cx, INT cy, WORD id, DWORD style, BYTE cls,
          const char* text) {
  w.Item(x, y, cx, cy, id, style, cls);
  w.String(text);
  w.Byte(0);
}

constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
// BS_RADIOBUTTON is not the automatic style: a click only sends a command, and the Command methods
// must move the mark with CheckRadioButton.
constexpr DWORD kRadio = WS_TABSTOP | BS_RADIOBUTTON;
constexpr DWORD kEdit = WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;

void WritePrintTemplate(user::TemplateWriter& w) {
  w.Dialog(kDialogStyle, 18, 36, 24, 232, 128, "Print");
  Item(w, 6, 6, 160, 9, stc1, SS_LEFT | SS_NOPREFIX, 0x82, "");
  Item(w, 6, 20, 160, 64, grp1, BS_GROUPBOX, 0x80, "Print Range");
  // WS_GROUP here starts the group that the arrow keys move through, and the next WS_GROUP, on
  // edt1, ends it. The order of the items therefore matters.
  Item(w, 12, 32, 60, 12, rad1, kRadio | WS_GROUP, 0x80, "&All");
  Item(w, 12, 46, 60, 12, rad2, kRadio, 0x80, "S&election");
  Item(w, 12, 60, 60, 12, rad3, kRadio, 0x80, "&Pages");
  // A label's mnemonic moves the focus to the next control that can take it, so each label has to
  // come directly before its edit field.
  Item(w, 24, 72, 20, 9, stc2, SS_LEFT, 0x82, "&From:");
  Item(w, 46, 70, 26, 12, edt1, kEdit | WS_GROUP, 0x81, "");
  Item(w, 78, 72, 14, 9, stc3, SS_LEFT, 0x82, "&To:");
  Item(w, 94, 70, 26, 12, edt2, kEdit, 0x81, "");
  Item(w, 6, 92, 30, 9, stc5, SS_LEFT, 0x82, "&Copies:");
  Item(w, 40, 90, 26, 12, edt3, kEdit | WS_GROUP, 0x81, "");
  Item(w, 6, 108, 80, 12, chx1, WS_TABSTOP | WS_GROUP | BS_AUTOCHECKBOX, 0x80, "Print to Fi&le");
  Item(w, 90, 108, 80, 12, chx2, WS_TABSTOP | BS_AUTOCHECKBOX, 0x80, "Collate Cop&ies");
  Item(w, 176, 6, 50, 14, IDOK, WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON, 0x80, "OK");
  Item(w, 176, 24, 50, 14, IDCANCEL, WS_TABSTOP | BS_PUSHBUTTON, 0x80, "Cancel");
  Item(w, 176, 46, 50, 14, psh1, WS_TABSTOP | BS_PUSHBUTTON, 0x80, "&Setup...");
  Item(w, 176, 64, 50, 14, psh15, WS_TABSTOP | BS_PUSHBUTTON, 0x80, "&Help");
  Item(w, 6, 120, 1, 1, stc4, SS_LEFT, 0x82, "");
}

// Hands the choice back as the caller's blocks (reused where given) and the DC asked for.
bool Hand(PRINTDLG& pd, Choice& c) {
  const std::vector<uint8_t>& mode = c.devmode;
  std::vector<uint8_t> names(sizeof(DEVNAMES));
  // Appends a zero-terminated string and returns its offset from the start of the block. The
  // vector already holds room for the header, so with an 8-byte header the driver "PSCRIPT" lands
  // at 8 and the device name at 16.
  auto add = [&](const std::string& s) {
    const auto at = static_cast<WORD>(names.size());
    names.insert(names.end(), s.begin(), s.end());
    names.push_back(0);
    return at;
  };
  DEVNAMES dn;
  dn.wDriverOffset = add(c.printer.driver);
  dn.wDeviceOffset = add(c.printer.device);
  dn.wOutputOffset = add(c.printer.port);
  dn.wDefault = c.isDefault ? DN_DEFAULTPRN : WORD{0};
  // The header is copied last, since its offsets are known only now and the vector may have moved
  // while it grew.
  std::memcpy(names.data(), &dn, sizeof dn);
  // Resizes the caller's block or allocates a new one. The handle is replaced only on success,
  // because a failed GlobalReAlloc leaves the old block valid. GMEM_MOVEABLE lets the block move,
  // so the caller must use the handle stored here afterwards.
  auto put = [](HGLOBAL& h, const std::vector<uint8_t>& bytes) {
    const auto size = static_cast<DWORD>(bytes.size());
    HGLOBAL block =
        h != 0 ? GlobalReAlloc(h, size, GMEM_MOVEABLE) : GlobalAlloc(GMEM_MOVEABLE, size);
    if (block == 0) return false;
    h = block;
    void* p = GlobalLock(h);
    std::memcpy(p, bytes.data(), bytes.size());
    GlobalUnlock(h);
    return true;
  };
  if (!put(pd.hDevMode, mode) || !put(pd.hDevNames, names)) {
    commdlg::SetError(CDERR_MEMALLOCFAILURE);
    return false;
  }
  pd.hDC = 0;
  // If both flags are set, PD_RETURNDC wins and a full device context is created instead of an
  // information context.
  if ((pd.Flags & (PD_RETURNDC | PD_RETURNIC)) != 0) {
    const auto* dm = reinterpret_cast<const DEVMODE*>(mode.data());
    pd.hDC = (pd.Flags & PD_RETURNDC) != 0
                 ? CreateDC(c.printer.driver.c_str(), c.printer.device.c_str(),
                            c.printer.port.c_str(), dm)
                 : CreateIC(c.printer.driver.c_str(), c.printer.device.c_str(),
                            c.printer.port.c_str(), dm);
    if (pd.hDC == 0) {
      commdlg::SetError(PDERR_CREATEICFAILURE);
      return false;
    }
  }
  return true;
}

// The printer of the caller's blocks, or the default one.
bool Start(PRINTDLG& pd, Choice& c) {
  const std::optional<Printer> def = DefaultPrinter();
  std::vector<uint8_t> given;
  if (pd.hDevNames != 0) {
    const DWORD size = GlobalSize(pd.hDevNames);
    const auto* p = static_cast<const char*>(GlobalLock(pd.hDevNames));
    if (p == nullptr || size < sizeof(DEVNAMES)) {
      commdlg::SetError(PDERR_DNDMMISMATCH);
      return false;
    }
    DEVNAMES dn;
    std::memcpy(&dn, p, sizeof dn);
    // The offsets come from the caller's block, so one at or past its end gives an empty string
    // and the read stops at the block's end even without a terminating zero.
    auto text = [&](WORD at) {
      return at < size ? std::string(p + at, strnlen(p + at, size - at)) : std::string();
    };
    Printer want{text(dn.wDeviceOffset), text(dn.wDriverOffset), text(dn.wOutputOffset)};
    GlobalUnlock(pd.hDevNames);
    const std::vector<Printer> all = Installed();
    auto it = std::find_if(all.begin(), all.end(),
                           [&](const Printer& q) { return SamePrinter(q, want); });
    if (it == all.end()) {
      commdlg::SetError(PDERR_PRINTERNOTFOUND);
      return false;
    }
    c.printer = *it;
    // Installed() lists just the first port of each printer, so a port named by the caller
    // replaces it. A printer listed on LPT1: but requested on COM1: keeps COM1:.
    if (!want.port.empty()) c.printer.port = want.port;
  } else if (def) {
    c.printer = *def;
  } else {
    commdlg::SetError(Installed().empty() ? PDERR_NODEVICES : PDERR_NODEFAULTPRN);
    return false;
  }
  // The port plays no part here, so the default printer on another port is still marked as the
  // default.
  c.isDefault = def && SamePrinter(*def, c.printer);
  // A DEVMODE given for this device is the starting point; its size is read within its block.
  if (pd.hDevMode != 0) {
    const DWORD size = GlobalSize(pd.hDevMode);
    const auto* p = static_cast<const uint8_t*>(GlobalLock(pd.hDevMode));
    if (p != nullptr && size >= sizeof(DEVMODE)) {
      DEVMODE dm;
      std::memcpy(&dm, p, sizeof dm);
      const size_t total = static_cast<size_t>(dm.dmSize) + dm.dmDriverExtra;
      // The block is used only if it names the chosen device and its stated length, public part
      // plus private data, fits the memory it came in. Otherwise `given` stays empty and the
      // driver's own settings are used. The name is read with strnlen because it may fill its
      // array without a terminating zero.
      if (AnsiEqualNoCase(std::string(dm.dmDeviceName, strnlen(dm.dmDeviceName, CCHDEVICENAME)),
                          c.printer.device) &&
          total <= size && dm.dmSize >= sizeof(DEVMODE))
        given.assign(p, p + total);
    }
    if (p != nullptr) GlobalUnlock(pd.hDevMode);
  }
  if (!Load(c, pd.hwndOwner, given.empty() ? nullptr : &given)) {
    commdlg::SetError(PDERR_LOADDRVFAILURE);
    return false;
  }
  return true;
}

void WriteSetupTemplate(user::TemplateWriter& w) {
  w.Dialog(kDialogStyle, 14, 36, 24, 264, 124, "Print Setup");
  Item(w, 6, 4, 196, 52, grp1, BS_GROUPBOX, 0x80, "Printer");
  Item(w, 12, 14, 120, 12, rad1, kRadio | WS_GROUP, 0x80, "&Default Printer");
  Item(w, 24, 26, 176, 9, stc1, SS_LEFT | SS_NOPREFIX, 0x82, "");
  Item(w, 12, 36, 80, 12, rad2, kRadio, 0x80, "Specific &Printer:");
  // The list has no CBS_SORT style, so the lines stay in the order they were added. Command and
  // ShowChoice depend on this when they use a line number as an index into printers_; the paper
  // list below works the same way with papers_.
  Item(w, 24, 46, 176, 80, cmb1, WS_BORDER | WS_VSCROLL | WS_TABSTOP | WS_GROUP | CBS_DROPDOWNLIST,
       0x85, "");
  Item(w, 6, 62, 90, 40, grp2, BS_GROUPBOX, 0x80, "Orientation");
  Item(w, 12, 72, 70, 12, rad3, kRadio | WS_GROUP, 0x80, "Po&rtrait");
  Item(w, 12, 86, 70, 12, rad4, kRadio, 0x80, "&Landscape");
  Item(w, 102, 62, 100, 40, grp3, BS_GROUPBOX, 0x80, "Paper");
  Item(w, 108, 74, 20, 9, stc2, SS_LEFT, 0x82, "Si&ze:");
  Item(w, 130, 72, 68, 80, cmb2, WS_BORDER | WS_VSCROLL | WS_TABSTOP | WS_GROUP | CBS_DROPDOWNLIST,
       0x85, "");
  Item(w, 208, 6, 50, 14, IDOK, WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON, 0x80, "OK");
  Item(w, 208, 24, 50, 14, IDCANCEL, WS_TABSTOP | BS_PUSHBUTTON, 0x80, "Cancel");
  Item(w, 208, 46, 50, 14, psh1, WS_TABSTOP | BS_PUSHBUTTON, 0x80, "&Options...");
  Item(w, 208, 64, 50, 14, psh15, WS_TABSTOP | BS_PUSHBUTTON, 0x80, "&Help");
}

}  // namespace

// Validates the record before it reads a printer, then either returns the default at once or runs
// one of the two dialogs. A failed check returns FALSE with its own error code set.
BOOL PrintDlg(PRINTDLG* lppd) {
  if (lppd == nullptr || lppd->lStructSize != sizeof(PRINTDLG)) {
    commdlg::SetError(CDERR_STRUCTSIZE);
    return FALSE;
  }
  PRINTDLG& pd = *lppd;
  constexpr DWORD kTemplates = PD_ENABLEPRINTTEMPLATE | PD_ENABLESETUPTEMPLATE |
                               PD_ENABLEPRINTTEMPLATEHANDLE | PD_ENABLESETUPTEMPLATEHANDLE;
  if ((pd.Flags & kTemplates) != 0) {
    commdlg::SetError(CDERR_NOTEMPLATE);
    return FALSE;
  }
  if (((pd.Flags & PD_ENABLEPRINTHOOK) != 0 && pd.lpfnPrintHook == nullptr) ||
      ((pd.Flags & PD_ENABLESETUPHOOK) != 0 && pd.lpfnSetupHook == nullptr)) {
    commdlg::SetError(CDERR_NOHOOK);
    return FALSE;
  }
  // Both handles must be zero when the default is requested, as a block passed in would name a
  // printer of its own.
  if ((pd.Flags & PD_RETURNDEFAULT) != 0 && (pd.hDevMode != 0 || pd.hDevNames != 0)) {
    commdlg::SetError(PDERR_RETDEFFAILURE);
    return FALSE;
  }
  Choice choice;
  // Loads the driver's settings before a dialog exists, since both dialogs read the DEVMODE as
  // soon as they are set up.
  if (!Start(pd, choice)) return FALSE;
  if ((pd.Flags & PD_RETURNDEFAULT) != 0) {
    if (!Hand(pd, choice)) return FALSE;
    commdlg::SetError(0);
    return TRUE;
  }
  const bool setup = (pd.Flags & PD_PRINTSETUP) != 0;
  user::TemplateWriter w;
  modal::Question q;
  q.kind = setup ? kPrintSetupDialog : kPrintDialog;
  q.title = setup ? "Print Setup" : "Print";
  q.text = choice.printer.Label();
  q.flags = pd.Flags;
  INT result = 0;
  if (setup) {
    SetupDialog dialog(pd, choice);
    if ((pd.Flags & PD_ENABLESETUPHOOK) != 0) dialog.hook = pd.lpfnSetupHook;
    dialog.record = reinterpret_cast<LPARAM>(&pd);
    WriteSetupTemplate(w);
    result = dialog.Run(q, w, pd.hwndOwner);
  } else {
    PrintDialog dialog(pd, choice);
    if ((pd.Flags & PD_ENABLEPRINTHOOK) != 0) dialog.hook = pd.lpfnPrintHook;
    dialog.record = reinterpret_cast<LPARAM>(&pd);
    WritePrintTemplate(w);
    result = dialog.Run(q, w, pd.hwndOwner);
  }
  // The caller's blocks are touched only after IDOK, so a cancelled or failed dialog leaves both
  // handles as they were passed in.
  if (result != IDOK || !Hand(pd, choice)) return FALSE;
  return TRUE;
}

}  // namespace win16
