// GetOpenFileName and GetSaveFileName: the "Open" and "Save As" dialogs over the machine's DOS
// file system, in the layout of Windows 3.1 (names left, folders right, the buttons in a column
// at the right edge).
#include <algorithm>
#include <cstring>

#include "commdlg/common.h"
#include "kernel/ansitext.h"
#include "kernel/dosfilesystem.h"

namespace win16 {

namespace {

using commdlg::CommonDialog;

constexpr WORD kDirectoriesLabel = 0xFFFF;
constexpr UINT kFileAttributes = _A_RDONLY | _A_ARCH;

std::string Lower(const std::string& s) { return AnsiLowerCopy(s); }

bool HasWildcards(const std::string& s) { return s.find_first_of("*?") != std::string::npos; }

// Where the name starts: after the last colon, slash or backslash.
size_t NameStart(const std::string& path) {
  // "C:\DOCS\A.TXT" gives 8, "A:B.TXT" gives 2, and a bare name gives 0; a path that ends in a
  // separator gives its own length, so the name is empty.
  const size_t cut = path.find_last_of(":\\/");
  return cut == std::string::npos ? 0 : cut + 1;
}

struct Filter {
  std::string name;
  std::string pattern;  // one or more patterns separated by ';'
};

// The folder shown is not kept here: it is DosFileSystem's current directory, so ChangeFolder sets
// that and Refresh lists it. Accept judges the name in edt1, however it got there, and Store
// writes the choice. The caller's record is held by reference and must outlive the dialog.
class FileDialog : public CommonDialog {
 public:
  FileDialog(OPENFILENAME& ofn, bool save) : ofn_(ofn), save_(save) {}

  std::vector<Filter> filters;
  bool custom = false;  // filters[0] is the caller's custom filter
  size_t current = 0;   // the filter shown
  std::string pattern;  // the patterns listed: the filter's, or a typed one

 protected:
  void Init() override;
  bool Command(WORD id, WORD code, HWND control) override;
  void Apply(const std::string& text) override;

 private:
  DosFileSystem& Fs() const { return *DosFileSystem::Current(); }
  void ChangeFolder(const std::string& folder);
  void Refresh();
  void FillFolders();
  void Accept();
  bool Ask(const std::string& text, UINT style) const;
  bool Store(const DosPath& chosen);

  OPENFILENAME& ofn_;
  bool save_;
  // Must be filled in the order of the list's entries, since Command turns a selected index
  // straight into a path.
  std::vector<std::string> folderPaths_;  // of lst2's entries, by index
};

void FileDialog::Init() {
  SendDlgItemMessage(hwnd, edt1, EM_LIMITTEXT, 127, 0);
  Show(chx1, (ofn_.Flags & OFN_HIDEREADONLY) == 0);
  CheckDlgButton(hwnd, chx1, (ofn_.Flags & OFN_READONLY) != 0 ? 1 : 0);
  Show(psh15, (ofn_.Flags & OFN_SHOWHELP) != 0);
  Show(psh14, false);
  // The custom filter shows as the pattern in the name, not among the filters.
  for (size_t i = custom ? 1 : 0; i < filters.size(); ++i)
    SendDlgItemMessage(hwnd, cmb1, CB_ADDSTRING, 0,
                       reinterpret_cast<LPARAM>(filters[i].name.c_str()));
  // The custom filter has no entry in cmb1, so with it current nothing is selected. Otherwise the
  // index moves down by one when there is a custom filter: current 2 selects entry 1.
  if (!(custom && current == 0))
    SendDlgItemMessage(hwnd, cmb1, CB_SETCURSEL, static_cast<WPARAM>(current - (custom ? 1 : 0)),
                       0);
  // Has to come before Refresh, which lists whatever directory is current.
  if (ofn_.lpstrInitialDir != nullptr && ofn_.lpstrInitialDir[0] != 0)
    Fs().SetCurrentDirectory(ofn_.lpstrInitialDir);
  pattern = filters.empty() ? "*.*" : filters[current].pattern;
  const std::string initial = ofn_.lpstrFile != nullptr ? ofn_.lpstrFile : "";
  Refresh();
  SetDlgItemText(hwnd, edt1, initial.empty() ? Lower(pattern).c_str() : initial.c_str());
  SendDlgItemMessage(hwnd, edt1, EM_SETSEL, 0, MAKELPARAM(0, 0x7FFF));
}

void FileDialog::ChangeFolder(const std::string& folder) {
  if (!Fs().SetCurrentDirectory(folder)) return;
  Refresh();
  SetDlgItemText(hwnd, edt1, Lower(pattern).c_str());
}

// The current folder shown, its files and folders listed, the drives offered.
void FileDialog::Refresh() {
  const std::string folder = Fs().CurrentDirectory();
  SetDlgItemText(hwnd, stc1, Lower(folder).c_str());
  HWND files = Item(lst1);
  // Redrawing is off while the list is refilled; it must be turned on again below, and the list
  // invalidated, for the new entries to show.
  SendMessage(files, WM_SETREDRAW, FALSE, 0);
  SendMessage(files, LB_RESETCONTENT, 0, 0);
  DosPath here;
  UINT dosError = 0;
  if (Fs().Resolve(folder, here, dosError)) {
    std::vector<std::string> names;
    size_t start = 0;
    // Takes the patterns one at a time: in "*.TXT;*.DOC" the first ends at 5, the second runs from
    // 6 to 11, and start 12 ends the loop. An empty piece, as from ";;", is skipped.
    while (start <= pattern.size()) {
      size_t end = std::min(pattern.find(';', start), pattern.size());
      const std::string one = pattern.substr(start, end - start);
      if (!one.empty())
        for (const DosEntry& e : Fs().List(here, one, kFileAttributes))
          if ((e.attrib & _A_SUBDIR) == 0) names.push_back(Lower(e.name));
      start = end + 1;
    }
    // A file that matches two patterns was added twice; sorting puts the copies side by side,
    // which unique needs to drop them.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    for (const std::string& n : names)
      SendMessage(files, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(n.c_str()));
  }
  SendMessage(files, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(files, nullptr, TRUE);
  FillFolders();
  HWND drives = Item(cmb2);
  SendMessage(drives, CB_RESETCONTENT, 0, 0);
  for (char d = 'a'; d <= 'z'; ++d) {
    const std::string root = std::string(1, d) + ":\\";
    DosPath p;
    UINT e = 0;
    if (!Fs().Resolve(root, p, e) || !p.exists) continue;
    const std::string label = std::string(1, d) + ":";
    LRESULT at = SendMessage(drives, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(label.c_str()));
    if (AnsiFoldUpper(d) == folder[0])
      SendMessage(drives, CB_SETCURSEL, static_cast<WPARAM>(at), 0);
  }
}

// The folders: the drive's root, each folder on the way to the current one, then the current
// folder's own subfolders; the current folder is selected.
void FileDialog::FillFolders() {
  HWND list = Item(lst2);
  SendMessage(list, LB_RESETCONTENT, 0, 0);
  folderPaths_.clear();
  const std::string folder = Fs().CurrentDirectory();  // "C:\A\B" or "C:\"
  std::string path = folder.substr(0, 3);
  auto add = [&](const std::string& label, const std::string& full) {
    SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(label.c_str()));
    folderPaths_.push_back(full);
  };
  add(Lower(path), path);
  // For "C:\A\B" the path starts as "C:\", then grows to "C:\A" and "C:\A\B". A root already ends
  // in a backslash, so one is added only when the path is longer than 3 characters.
  size_t start = 3;
  while (start < folder.size()) {
    size_t end = std::min(folder.find('\\', start), folder.size());
    const std::string part = folder.substr(start, end - start);
    path += (path.size() > 3 ? "\\" : "") + part;
    add(Lower(part), path);
    start = end + 1;
  }
  // Done before the subfolders are added, while the last entry is still the current folder: for
  // "C:\A\B" that is index 2.
  SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(folderPaths_.size() - 1), 0);
  DosPath here;
  UINT dosError = 0;
  if (!Fs().Resolve(folder, here, dosError)) return;
  // Only subfolders are kept; "." and ".." are left out because the entries above already lead to
  // the current folder and its parents.
  for (const DosEntry& e : Fs().List(here, "*.*", _A_SUBDIR | kFileAttributes))
    if ((e.attrib & _A_SUBDIR) != 0 && e.name != "." && e.name != "..")
      add(Lower(e.name), path + (path.size() > 3 ? "\\" : "") + e.name);
}

bool FileDialog::Ask(const std::string& text, UINT style) const {
  const char* title = ofn_.lpstrTitle != nullptr ? ofn_.lpstrTitle : save_ ? "Save As" : "Open";
  const INT answer = MessageBox(hwnd, text.c_str(), title, style);
  return answer == IDOK || answer == IDYES;
}

// OK with the name typed: a pattern is listed, a folder opened, a file checked and chosen.
void FileDialog::Accept() {
  std::string text = Text(edt1);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  while (!text.empty() && text.front() == ' ') text.erase(0, 1);
  if (text.empty()) return;
  const std::string name = text.substr(NameStart(text));
  // Tested first, since a pattern is no file name to resolve. "C:\DOCS\*.TXT" makes "C:\DOCS\"
  // current and "*.TXT" the pattern; a bare pattern keeps the folder.
  if (HasWildcards(text)) {
    if (NameStart(text) > 0 && !Fs().SetCurrentDirectory(text.substr(0, NameStart(text)))) {
      Ask(text + "\nPath not found.\nPlease verify the correct path was given.",
          MB_OK | MB_ICONEXCLAMATION);
      Refused();
      return;
    }
    pattern = name;
    ChangeFolder(Fs().CurrentDirectory());
    return;
  }
  DosPath chosen;
  UINT dosError = 0;
  if (!Fs().Resolve(text, chosen, dosError)) {
    Ask(text + "\nPath not found.\nPlease verify the correct path was given.",
        MB_OK | MB_ICONEXCLAMATION);
    Refused();
    return;
  }
  // Comes before the default extension, so that typing DOCS opens that folder rather than choosing
  // DOCS.TXT.
  if (chosen.isDirectory) {
    ChangeFolder(chosen.dos);
    return;
  }
  // A name without an extension gets the default one.
  if (name.find('.') == std::string::npos && ofn_.lpstrDefExt != nullptr &&
      ofn_.lpstrDefExt[0] != 0) {
    // Cut to the three characters a DOS extension can have: "html" becomes "htm". Resolving again
    // replaces chosen, so the checks below see the full name.
    std::string ext = ofn_.lpstrDefExt;
    if (ext.size() > 3) ext.resize(3);
    if (!Fs().Resolve(text + "." + ext, chosen, dosError)) return;
  }
  const std::string title = chosen.dos.substr(NameStart(chosen.dos));
  if ((ofn_.Flags & OFN_FILEMUSTEXIST) != 0 && !chosen.exists) {
    Ask(title + "\nFile not found.\nPlease verify the correct filename was given.",
        MB_OK | MB_ICONEXCLAMATION);
    Refused();
    return;
  }
  if (save_ && chosen.exists && (ofn_.Flags & OFN_OVERWRITEPROMPT) != 0 &&
      !Ask(chosen.dos + " already exists.\nDo you want to replace it?",
           MB_YESNO | MB_ICONEXCLAMATION)) {
    Refused();
    return;
  }
  if (!chosen.exists && (ofn_.Flags & OFN_CREATEPROMPT) != 0 &&
      !Ask(chosen.dos + "\nThis file does not exist.\nDo you want to create it?",
           MB_YESNO | MB_ICONQUESTION)) {
    Refused();
    return;
  }
  // Stored before the hook is asked, so that the hook finds the chosen name in the record. A
  // buffer that is too small ends the dialog as cancelled, with error telling the caller why.
  if (!Store(chosen)) {
    error = FNERR_BUFFERTOOSMALL;
    End(IDCANCEL);
    return;
  }
  if ((ofn_.Flags & OFN_ENABLEHOOK) != 0 &&
      CallHook(commdlg::Message(FILEOKSTRING), 0, reinterpret_cast<LPARAM>(&ofn_)) != 0) {
    Refused();
    return;
  }
  End(IDOK);
}

// The choice into the caller's record; false when its buffer cannot hold the name.
bool FileDialog::Store(const DosPath& chosen) {
  const std::string& path = chosen.dos;
  // The count includes the closing NUL: "C:\DOCS\A.TXT" has 13 characters and needs 14 bytes.
  if (ofn_.lpstrFile == nullptr || ofn_.nMaxFile < path.size() + 1) {
    if (ofn_.lpstrFile != nullptr && ofn_.nMaxFile >= 2) {
      // The caller learns the size needed from the first two bytes of its buffer, which then hold
      // a number and no text.
      const WORD needed = static_cast<WORD>(path.size() + 1);
      std::memcpy(ofn_.lpstrFile, &needed, sizeof needed);
    }
    return false;
  }
  std::memcpy(ofn_.lpstrFile, path.c_str(), path.size() + 1);
  ofn_.nFileOffset = static_cast<UINT>(NameStart(path));
  // Searched from the name onward, so a dot in a folder's name does not count. For "C:\DOCS\A.TXT"
  // the name is at 8 and the extension at 10; without a dot the extension offset points at the
  // closing NUL.
  const size_t dot = path.find('.', ofn_.nFileOffset);
  ofn_.nFileExtension = static_cast<UINT>(dot == std::string::npos ? path.size() : dot + 1);
  const std::string title = path.substr(ofn_.nFileOffset);
  if (ofn_.lpstrFileTitle != nullptr && ofn_.nMaxFileTitle > 0) {
    const size_t n = std::min<size_t>(title.size(), ofn_.nMaxFileTitle - 1);
    std::memcpy(ofn_.lpstrFileTitle, title.c_str(), n);
    ofn_.lpstrFileTitle[n] = 0;
  }
  // Both flags report the result from here on, so what the caller passed in is cleared first.
  ofn_.Flags &= ~(OFN_READONLY | OFN_EXTENSIONDIFFERENT);
  if (IsDlgButtonChecked(hwnd, chx1) != 0) ofn_.Flags |= OFN_READONLY;
  const std::string ext = dot == std::string::npos ? "" : path.substr(dot + 1);
  // Compared with the default cut to three characters, as Accept appends it; "html" and a chosen
  // "A.HTM" do not differ.
  if (ofn_.lpstrDefExt != nullptr &&
      !AnsiEqualNoCase(ext, std::string(ofn_.lpstrDefExt).substr(0, 3)))
    ofn_.Flags |= OFN_EXTENSIONDIFFERENT;
  // Counts the caller's pairs from 1 and keeps 0 for the custom filter, which is filters[0] when
  // there is one.
  ofn_.nFilterIndex = static_cast<DWORD>(custom ? current : current + 1);
  return true;
}

bool FileDialog::Command(WORD id, WORD code, HWND) {
  switch (id) {
    case IDOK:
      // Enter pressed in the folder list arrives as IDOK with the focus still there, and opens the
      // folder. A clicked button has taken the focus, as Press also sees to, and goes on to
      // Accept.
      if (GetFocus() == Item(lst2)) {
        const LRESULT at = SendDlgItemMessage(hwnd, lst2, LB_GETCURSEL, 0, 0);
        if (at >= 0 && static_cast<size_t>(at) < folderPaths_.size())
          ChangeFolder(folderPaths_[static_cast<size_t>(at)]);
        return true;
      }
      Accept();
      return true;
    case IDCANCEL: End(IDCANCEL); return true;
    case lst1: {
      const LRESULT at = SendDlgItemMessage(hwnd, lst1, LB_GETCURSEL, 0, 0);
      if (at < 0) return true;
      if (code == LBN_SELCHANGE || code == LBN_DBLCLK) {
        char name[16] = {};
        SendDlgItemMessage(hwnd, lst1, LB_GETTEXT, static_cast<WPARAM>(at),
                           reinterpret_cast<LPARAM>(name));
        SetDlgItemText(hwnd, edt1, name);
      }
      if (code == LBN_SELCHANGE)
        CallHook(commdlg::Message(LBSELCHSTRING), lst1,
                 MAKELPARAM(static_cast<WORD>(at), CD_LBSELCHANGE));
      if (code == LBN_DBLCLK) Accept();
      return true;
    }
    case lst2:
      if (code == LBN_DBLCLK) {
        const LRESULT at = SendDlgItemMessage(hwnd, lst2, LB_GETCURSEL, 0, 0);
        if (at >= 0 && static_cast<size_t>(at) < folderPaths_.size())
          ChangeFolder(folderPaths_[static_cast<size_t>(at)]);
      }
      return true;
    case cmb1:
      if (code == CBN_SELCHANGE) {
        const LRESULT at = SendDlgItemMessage(hwnd, cmb1, CB_GETCURSEL, 0, 0);
        // cmb1 leaves out the custom filter, so the index is moved up by one to reach the same
        // entry of filters.
        const size_t index = static_cast<size_t>(at) + (custom ? 1 : 0);
        if (at < 0 || index >= filters.size()) return true;
        current = index;
        pattern = filters[index].pattern;
        ChangeFolder(Fs().CurrentDirectory());
        CallHook(commdlg::Message(LBSELCHSTRING), cmb1,
                 MAKELPARAM(static_cast<WORD>(at), CD_LBSELCHANGE));
      }
      return true;
    case cmb2:
      if (code == CBN_SELCHANGE) {
        char drive[8] = {};
        const LRESULT at = SendDlgItemMessage(hwnd, cmb2, CB_GETCURSEL, 0, 0);
        SendDlgItemMessage(hwnd, cmb2, CB_GETLBTEXT, static_cast<WPARAM>(at),
                           reinterpret_cast<LPARAM>(drive));
        // The entry is "c:", so the backslash makes it the drive's root. The buffer stays empty
        // when no text was copied, and then nothing changes.
        if (drive[0] != 0) ChangeFolder(std::string(drive) + "\\");
      }
      return true;
    case psh15:
      if (ofn_.hwndOwner != 0)
        SendMessage(ofn_.hwndOwner, commdlg::Message(HELPMSGSTRING), hwnd,
                    reinterpret_cast<LPARAM>(&ofn_));
      return true;
    default: return false;
  }
}

// A scripted answer: a folder is opened and OK pressed there; anything else is typed into the
// name and OK pressed.
void FileDialog::Apply(const std::string& text) {
  DosPath p;
  UINT dosError = 0;
  if (!HasWildcards(text) && Fs().Resolve(text, p, dosError) && p.isDirectory)
    ChangeFolder(p.dos);
  else
    SetDlgItemText(hwnd, edt1, text.c_str());
  Press(IDOK);
}

void WriteTemplate(user::TemplateWriter& w, const std::string& title) {
  constexpr DWORD kList = WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY;
  constexpr DWORD kCombo = WS_BORDER | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST;
  // The 15 is the number of items that follow and must change with them.
  w.Dialog(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 15, 36, 24, 264, 134, title);
  auto item = [&](INT x, INT y, INT cx, INT cy, WORD id, DWORD style, BYTE cls, const char* t) {
    w.Item(x, y, cx, cy, id, style, cls);
    w.String(t);
    w.Byte(0);
  };
  item(6, 6, 90, 9, stc3, SS_LEFT, 0x82, "File &Name:");
  item(6, 16, 90, 12, edt1, WS_BORDER | WS_TABSTOP | WS_GROUP | ES_AUTOHSCROLL, 0x81, "");
  item(6, 32, 90, 68, lst1, kList | LBS_SORT, 0x83, "");
  item(110, 6, 92, 9, kDirectoriesLabel, SS_LEFT, 0x82, "&Directories:");
  item(110, 18, 92, 9, stc1, SS_LEFT | SS_NOPREFIX, 0x82, "");
  // Not sorted, unlike lst1: folderPaths_ and the selected index rely on the order of adding.
  item(110, 32, 92, 68, lst2, kList, 0x83, "");
  item(6, 104, 90, 9, stc2, SS_LEFT, 0x82, "List Files of &Type:");
  item(6, 114, 90, 36, cmb1, kCombo, 0x85, "");
  item(110, 104, 92, 9, stc4, SS_LEFT, 0x82, "Dri&ves:");
  item(110, 114, 92, 68, cmb2, kCombo, 0x85, "");
  item(208, 6, 50, 14, IDOK, WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON, 0x80, "OK");
  item(208, 24, 50, 14, IDCANCEL, WS_TABSTOP | BS_PUSHBUTTON, 0x80, "Cancel");
  item(208, 46, 50, 14, psh15, WS_TABSTOP | BS_PUSHBUTTON, 0x80, "&Help");
  item(208, 64, 50, 14, psh14, WS_TABSTOP | BS_PUSHBUTTON, 0x80, "Net&work...");
  item(208, 82, 50, 12, chx1, WS_TABSTOP | WS_GROUP | BS_AUTOCHECKBOX, 0x80, "&Read Only");
}

// The work behind both entry points. The record is checked before anything is shown, each failure
// with its own extended error; then the filters are read, the dialog runs, and the current
// directory may be put back.
BOOL Run(OPENFILENAME* ofn, bool save) {
  if (ofn == nullptr || ofn->lStructSize != sizeof(OPENFILENAME)) {
    commdlg::SetError(CDERR_STRUCTSIZE);
    return FALSE;
  }
  if ((ofn->Flags & (OFN_ENABLETEMPLATE | OFN_ENABLETEMPLATEHANDLE)) != 0) {
    commdlg::SetError(CDERR_NOTEMPLATE);
    return FALSE;
  }
  if ((ofn->Flags & OFN_ENABLEHOOK) != 0 && ofn->lpfnHook == nullptr) {
    commdlg::SetError(CDERR_NOHOOK);
    return FALSE;
  }
  if (DosFileSystem::Current() == nullptr) {
    commdlg::SetError(CDERR_INITIALIZATION);
    return FALSE;
  }
  FileDialog dialog(*ofn, save);
  if ((ofn->Flags & OFN_ENABLEHOOK) != 0) dialog.hook = ofn->lpfnHook;
  dialog.record = reinterpret_cast<LPARAM>(ofn);
  // The filters: the custom one first when it has a pattern, then the caller's pairs.
  if (ofn->lpstrCustomFilter != nullptr && ofn->lpstrCustomFilter[0] != 0) {
    // The buffer holds a name and a pattern, each closed by a NUL: "Mine\0*.ABC\0". A name with no
    // pattern is ignored, and then no index is shifted for it.
    const char* p = ofn->lpstrCustomFilter;
    const char* pat = p + std::strlen(p) + 1;
    if (*pat != 0) {
      dialog.filters.push_back({p, pat});
      dialog.custom = true;
    }
  }
  // Pairs follow one another until an empty name: "Text\0*.TXT\0All\0*.*\0\0" gives two filters.
  // An empty pattern also ends the walk, since stepping on from it could run past the closing NUL.
  for (const char* p = ofn->lpstrFilter; p != nullptr && *p != 0;) {
    const char* pat = p + std::strlen(p) + 1;
    dialog.filters.push_back({p, pat});
    if (*pat == 0) break;
    p = pat + std::strlen(pat) + 1;
  }
  // nFilterIndex counts pairs from 1: 2 becomes index 1, or stays 2 behind a custom filter. One
  // past the end is held to the last filter, and 0 picks filters[0].
  if (ofn->nFilterIndex == 0 || dialog.filters.empty())
    dialog.current = 0;
  else
    dialog.current =
        std::min<size_t>(ofn->nFilterIndex - (dialog.custom ? 0 : 1), dialog.filters.size() - 1);
  const std::string title = ofn->lpstrTitle != nullptr ? ofn->lpstrTitle
                            : save                     ? "Save As"
                                                       : "Open";
  modal::Question q;
  q.kind = save ? kSaveFileDialog : kOpenFileDialog;
  q.title = title;
  q.text = DosFileSystem::Current()->CurrentDirectory();
  if (ofn->lpstrInitialDir != nullptr && ofn->lpstrInitialDir[0] != 0)
    q.text = ofn->lpstrInitialDir;
  q.flags = ofn->Flags;
  // Taken before the dialog runs, since Init and each folder opened move the current directory. It
  // is put back after a cancel as well as after a choice.
  const std::string before = DosFileSystem::Current()->CurrentDirectory();
  user::TemplateWriter w;
  WriteTemplate(w, title);
  const INT result = dialog.Run(q, w, ofn->hwndOwner);
  if ((ofn->Flags & OFN_NOCHANGEDIR) != 0) DosFileSystem::Current()->SetCurrentDirectory(before);
  return result == IDOK ? TRUE : FALSE;
}

}  // namespace

BOOL GetOpenFileName(OPENFILENAME* lpofn) { return Run(lpofn, false); }
BOOL GetSaveFileName(OPENFILENAME* lpofn) { return Run(lpofn, true); }

}  // namespace win16
