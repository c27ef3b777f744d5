/*
 * Lets the user choose a file or a folder through the system's open and save dialogs. Execute
 * turns the path, filters, default extension and title into one OPENFILENAME record and passes the
 * object along in it; HookProc takes the object from there at WM_INITDIALOG, has InitLayout attach
 * and arrange the dialog, and later turns native messages into AcceptFileName, ChangeFilter and
 * OnFileSelected. The record points into locals of Execute and into aDefExtBuffer, so these must
 * last as long as the native call. A chosen file comes back in the name buffer, a chosen folder
 * through AcceptDirectory and the hook result.
 */
#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <new>
#include <string>

#include "app/resourcepart.h"
#include "app/systemlook.h"
#include "controls/filedialog.h"
#include "kutils/charset.h"
#include "win16.h"

namespace {

// GetDlgItem finds the label over the folder list by this id; LayoutDirectoryKind moves it and may
// take its text as the title.
constexpr uint16_t kDirectoriesLabel = 0xFFFF;
// The kinds of the one window that stands in place of the button column.
constexpr uint32_t kExtraKinds = WK_LIBCONTROL | WK_OWNCLASS;
constexpr uint16_t kFilterPatternMax = 240;
// In characters without the ending 0, so a buffer that reads the title back needs one more.
constexpr uint16_t kTitleMax = 128;
constexpr uint16_t kOpenStyle = 0x1000;
// The DOS error for a search without a match: the folder exists but is empty, so Execute still
// takes the path for a folder.
constexpr uint16_t kDosNoMoreFiles = 18;
constexpr uint16_t kResDefaultExt = 0x01;
constexpr uint16_t kResFilters = 0x02;
constexpr uint16_t kResCurFilter = 0x04;

// Gives null when the memory runs out, since the nothrow form of new is used.
SystemDialog* NewFileDialog(Window* pParent, uint16_t nStyle) {
  return new (std::nothrow) NotifyFileDialog(pParent, nStyle);
}

// The initialiser enters the constructor function at program start; the comma expression merely
// gives the variable a value.
[[maybe_unused]] const bool bEntered = (SetFileDialogConstructor(&NewFileDialog), true);

// The plain type is the directory kind whatever its style bits; the style decides between opening
// and saving for the other type.
uint16_t KindOf(WindowType eType, uint16_t nStyle) {
  if (eType == WindowType::FileDialog) return FILEDIALOG_DIRECTORY;
  return (nStyle & kOpenStyle) ? FILEDIALOG_OPEN : FILEDIALOG_SAVE;
}

// Every path taken from the native dialog is in the system's character set.
String FromDialog(const char* pText) {
  String a(pText);
  a.Convert(CHARSET_SYSTEM, CHARSET_ANSI);
  return a;
}

// DOS answers in the OEM character set. The conversion to ANSI puts the result in the same set as
// the texts of the native dialog, so callers can join the two and pass the whole through
// FromDialog once.
std::string CurrentDirectory() {
  char aDir[FILEDIALOG_NAMESIZE] = {};
  win16::GetCurrentDosDirectory(aDir, sizeof aDir);
  char aAnsi[FILEDIALOG_NAMESIZE] = {};
  win16::OemToAnsi(aDir, aAnsi);
  return aAnsi;
}

// The colon counts too, so a path such as "C:" is taken whole as a folder.
bool IsSeparator(char c) { return c == '\\' || c == '/' || c == ':'; }

// Up to three characters that may stand in an extension: letters, digits and those from 0x80.
std::string ExtensionAt(const char* p) {
  // Stops at the first other character: "txt;*.doc" gives "txt", "html" gives "htm" and "*" gives
  // an empty text. The cast to unsigned char is needed because isalnum is undefined for negative
  // values.
  std::string a;
  while (*p && a.size() < 3 &&
         (std::isalnum(static_cast<unsigned char>(*p)) || static_cast<unsigned char>(*p) >= 0x80))
    a += *p++;
  return a;
}

// ".html" becomes "htm". The limit of three characters is what lets the result fit aDefExtBuffer
// with its ending 0.
std::string WithoutLeadingPeriod(const String& rExt) {
  std::string a = rExt.GetStr();
  if (!a.empty() && a[0] == '.') a.erase(0, 1);
  if (a.size() > 3) a.resize(3);
  return a;
}

// Registering the same text again returns the same number, so the hook can ask anew at each
// message and nothing has to be stored.
uint16_t FileOkMessage() { return win16::RegisterWindowMessage(win16::FILEOKSTRING); }
uint16_t SelChangeMessage() { return win16::RegisterWindowMessage(win16::LBSELCHSTRING); }

uint16_t Item(uint16_t hNative, uint16_t nId) { return win16::GetDlgItem(hNative, nId); }

// Tests the window's own style bit. IsWindowVisible would also ask the parents and say no while
// the dialog itself is still hidden during WM_INITDIALOG.
bool Visible(uint16_t hWnd) {
  return hWnd && (win16::GetWindowLong(hWnd, win16::GWL_STYLE) & win16::WS_VISIBLE);
}

// Keeps the size of the item; an item the dialog lacks is passed over.
void MoveItem(uint16_t hNative, uint16_t nId, int32_t nX, int32_t nY) {
  NativeItemRect a;
  if (GetNativeItemRect(hNative, nId, a))
    SetNativeWindowRect(Item(hNative, nId), nX, nY, a.Width(), a.Height());
}

void StripAmpersandsAndColons(std::string& r, bool bColons) {
  r.erase(
      std::remove_if(r.begin(), r.end(), [&](char c) { return c == '&' || (bColons && c == ':'); }),
      r.end());
}

}  // namespace

FileDialog::FileDialog(Window* pNewParent, uint16_t nNewStyle)
    : SystemDialog(WindowType::FileDialog, pNewParent, nNewStyle) {}

FileDialog::FileDialog(Window* pNewParent, uint16_t nNewStyle, WindowType eNewType)
    : SystemDialog(eNewType, pNewParent, nNewStyle), nKind(KindOf(eNewType, nNewStyle)) {}

FileDialog::FileDialog(Window* pNewParent, const ResourceId& rNewResId)
    : FileDialog(WindowType::FileDialog, pNewParent, rNewResId) {}

FileDialog::FileDialog(WindowType eNewType, Window* pNewParent, const ResourceId& rNewResId)
    : SystemDialog(eNewType, pNewParent, rNewResId) {
  // The style comes with the resource, so the kind can be worked out once the base has been built.
  nKind = KindOf(eNewType, GetStyle());
}

FileDialog::~FileDialog() = default;

// Runs while bChecking is set, so a handler that calls GetPath gets the name or folder under
// check.
bool FileDialog::AcceptFileName() { return !aAcceptHdl.IsSet() || aAcceptHdl.Call(this) != 0; }

// In a running dialog this acts like typing the name and pressing OK. SendMessage returns after
// the command has been handled, so the accept handler may run before SetPath returns.
void FileDialog::SetPath(const String& rPath) {
  aPath = rPath;
  if (!IsAttached()) return;
  const uint16_t hNative = GetWindowHandle();
  win16::SetDlgItemText(hNative, win16::edt1, rPath.GetStr());
  win16::SendMessage(hNative, win16::WM_COMMAND, win16::IDOK,
                     win16::MAKELPARAM(Item(hNative, win16::IDOK), win16::BN_CLICKED));
}

void FileDialog::SetPath(const Window& rWindow) {
  const String aText = rWindow.GetText();
  if (!aText.IsEmpty()) SetPath(aText);
}

String FileDialog::GetPath() const {
  // The check comes first: during it the buffer holds the name the dialog is about to take, which
  // the name field need not show.
  if (bChecking && pNameUnderCheck) return FromDialog(pNameUnderCheck);
  if (!IsAttached()) return aPath;
  if (nKind == FILEDIALOG_DIRECTORY) return FromDialog(CurrentDirectory().c_str());
  char aName[FILEDIALOG_NAMESIZE] = {};
  win16::GetDlgItemText(GetWindowHandle(), win16::edt1, aName, sizeof aName);
  std::string a = aName;
  // A name with a colon or backslash is returned as typed, even a relative one like "..\a.txt". A
  // bare "a.txt" in the current directory C:\DOCS becomes C:\DOCS\a.txt.
  if (a.find_first_of(":\\") == std::string::npos) {
    std::string aDir = CurrentDirectory();
    // A root such as "C:\" already ends in a backslash and gets no second one.
    if (!aDir.empty() && aDir.back() != '\\') aDir += '\\';
    a = aDir + a;
  }
  return FromDialog(a.c_str());
}

void FileDialog::AddFilter(const String& rName, const String& rPattern) {
  aFilters.push_back(Filter{rName, rPattern});
}

// Takes out the first filter of that name; an unknown name changes nothing. With index 2 selected,
// removing filter 0 gives index 1, and removing filter 2 itself leaves none. FILEDIALOG_NOFILTER
// is larger than the positions it is compared with, so it is kept out of the decrement.
void FileDialog::RemoveFilter(const String& rName) {
  for (size_t n = 0; n < aFilters.size(); ++n) {
    if (!(aFilters[n].aName == rName)) continue;
    aFilters.erase(aFilters.begin() + static_cast<std::ptrdiff_t>(n));
    // The index stays on the filter it named.
    if (nFilterIndex == n)
      nFilterIndex = FILEDIALOG_NOFILTER;
    else if (nFilterIndex != FILEDIALOG_NOFILTER && nFilterIndex > n)
      --nFilterIndex;
    // Leaving here keeps later filters of the same name and ends the loop over the vector just
    // changed.
    return;
  }
}

void FileDialog::RemoveAllFilter() {
  aFilters.clear();
  nFilterIndex = FILEDIALOG_NOFILTER;
}

// Among equal names the first one wins; an unknown name leaves no filter selected.
void FileDialog::SetCurFilter(const String& rName) {
  nFilterIndex = FILEDIALOG_NOFILTER;
  for (size_t n = 0; n < aFilters.size(); ++n)
    if (aFilters[n].aName == rName) {
      nFilterIndex = static_cast<uint16_t>(n);
      return;
    }
}

// While the dialog runs, the filter the user sees counts; nFilterIndex takes the choice over after
// a confirmed run.
String FileDialog::GetCurFilter() const {
  return GetFilterName(IsRunning() ? nLiveFilter : nFilterIndex);
}

// An index past the end, FILEDIALOG_NOFILTER included, gives an empty text.
String FileDialog::GetFilterName(uint16_t nIndex) const {
  return nIndex < aFilters.size() ? aFilters[nIndex].aName : String();
}

String FileDialog::GetFilterType(uint16_t nIndex) const {
  return nIndex < aFilters.size() ? aFilters[nIndex].aPattern : String();
}

void FileDialog::SetDefaultExtBuffer(const String& rExt) {
  const std::string a = WithoutLeadingPeriod(rExt);
  // Clearing all four bytes first removes the rest of a longer extension and provides the ending 0
  // after at most three characters.
  std::memset(aDefExtBuffer, 0, sizeof aDefExtBuffer);
  std::memcpy(aDefExtBuffer, a.data(), a.size());
}

// Derives the default extension from the first period of the pattern, writing into the buffer that
// the native record points to. "*.txt;*.doc" gives "txt". "*.*" empties the buffer, and in the
// running dialog aDefaultExt then fills it again. A pattern without a period leaves the extension
// as it was.
void FileDialog::ChangeFilter(uint16_t nIndex, bool bStart) {
  if (nIndex < aFilters.size()) {
    const char* pPattern = aFilters[nIndex].aPattern.GetStr();
    if (const char* pPeriod = std::strchr(pPattern, '.')) {
      std::memset(aDefExtBuffer, 0, sizeof aDefExtBuffer);
      const std::string a = ExtensionAt(pPeriod + 1);
      std::memcpy(aDefExtBuffer, a.data(), a.size());
    }
    if (!aDefExtBuffer[0] && !bStart) SetDefaultExtBuffer(aDefaultExt);
  }
  // Choosing the same entry again notifies nobody. The index is stored before the call so that
  // GetCurFilter already names the new filter inside the handler.
  if (!bStart && nIndex != nLiveFilter) {
    nLiveFilter = nIndex;
    OnFilterChanged();
  }
}

// Returns 1 when a file or folder was chosen. Otherwise it returns the hook result, which is 0
// unless HookProc or code it calls has set another.
int16_t FileDialog::Execute() {
  RunFrame aFrame(*this);
  // Both messages are registered before the dialog runs; HookProc gets the same numbers when it
  // asks again.
  FileOkMessage();
  SelChangeMessage();
  win16::OPENFILENAME aRecord;
  aRecord.lStructSize = sizeof aRecord;
  aRecord.hwndOwner = aFrame.GetOwner();
  // This is how HookProc finds the object at WM_INITDIALOG, before InitLayout has attached it to
  // the native window.
  aRecord.lCustData = reinterpret_cast<intptr_t>(this);
  aRecord.lpfnHook = &FileDialog::HookProc;

  // The filters as one block of names and patterns.
  // The filters as one block of names and patterns, each ended by a 0, the block by another.
  std::string aBlock;
  auto Add = [&](const char* pText, size_t nMax) {
    aBlock.append(pText, std::min(std::strlen(pText), nMax));
    aBlock.push_back('\0');
  };
  if (!aFilters.empty()) {
    for (const Filter& r : aFilters) {
      Add(r.aName.GetStr(), STRING_LEN);
      Add(r.aPattern.GetStr(), kFilterPatternMax);
    }
    // The record counts filters from 1 and uses 0 for no selection: index 2 goes in as 3. The way
    // back after the run subtracts 1 again.
    aRecord.nFilterIndex = nFilterIndex == FILEDIALOG_NOFILTER ? 0u : nFilterIndex + 1u;
  } else {
    // Without filters of its own the dialog gets one entry whose name and pattern are both "*.*".
    Add("*.*", 3);
    Add("*.*", 3);
    aRecord.nFilterIndex = nKind == FILEDIALOG_SAVE ? 0 : 1;
  }
  aBlock.push_back('\0');
  // Taken after the last append, since growing the string could move its characters and leave the
  // record with a stale pointer.
  aRecord.lpstrFilter = aBlock.data();
  // No selection counts as the first filter here, so a later change to index 0 is not notified.
  nLiveFilter = nFilterIndex == FILEDIALOG_NOFILTER ? 0 : nFilterIndex;

  char aName[FILEDIALOG_NAMESIZE] = {};
  // HookProc and GetPath reach this local buffer through the member while the dialog runs; it is
  // set back to null right after the native call.
  pNameUnderCheck = aName;
  aRecord.lpstrFile = aName;
  aRecord.nMaxFile = sizeof aName;

  // The path: a folder to open in, perhaps with a name in it.
  std::string aDir;
  std::string aInitialName;
  const std::string aGiven = aPath.GetStr();
  // The whole path is the folder here; the name buffer starts empty.
  if (nKind == FILEDIALOG_DIRECTORY) {
    aDir = aGiven;
  } else if (aGiven.find_first_of("\\/:") == std::string::npos || aGiven[0] == '.') {
    // A bare name, or a path that begins with a period such as "..\a.txt", goes unchanged into the
    // name field. An empty path also ends here and leaves both folder and name empty.
    aInitialName = aGiven;
  } else if (!aGiven.empty()) {
    aDir = aGiven;
    // A path that ends in a separator is a folder as it stands. Otherwise a search inside it
    // decides: a hit or an empty folder means folder, another error means that the last part is a
    // name. With wildcards the last part is taken as the name without a search.
    if (!IsSeparator(aGiven.back())) {
      win16::DOSFIND aFind;
      const bool bWild = aGiven.find_first_of("*?") != std::string::npos;
      const uint16_t nError =
          bWild ? uint16_t{0} : win16::DosFindFirst((aGiven + "\\*.*").c_str(), 0xF7, &aFind);
      if (bWild || (nError != 0 && nError != kDosNoMoreFiles)) {
        // "C:\DOCS\A.TXT" splits into "C:\DOCS" and "A.TXT", "C:\A.TXT" into "C:\" and "A.TXT",
        // and "C:A.TXT" into "C:" and "A.TXT". The test for position 0 comes first because the
        // last test looks at the character before the separator.
        const size_t nSep = aGiven.find_last_of("\\/:");
        aInitialName = aGiven.substr(nSep + 1);
        // The separator of a drive's root stays.
        aDir = aGiven.substr(
            0, nSep == 0 || aGiven[nSep] == ':' || aGiven[nSep - 1] == ':' ? nSep + 1 : nSep);
      }
    }
  }
  // "C:\DOCS\" loses its last separator, while "C:\" and a lone "\" keep theirs, because without
  // it they would no longer name the root.
  if (aDir.size() > 1 && (aDir.back() == '\\' || aDir.back() == '/') &&
      aDir[aDir.size() - 2] != ':')
    aDir.pop_back();
  // At most 279 characters are copied, so the zero-filled buffer keeps its ending 0.
  std::memcpy(aName, aInitialName.data(), std::min<size_t>(aInitialName.size(), sizeof aName - 1));
  aRecord.lpstrInitialDir = aDir.empty() ? nullptr : aDir.c_str();

  // The general extension goes in first; a preselected filter may then replace it. In the other
  // order the filter's extension would be lost.
  SetDefaultExtBuffer(aDefaultExt);
  if (!aFilters.empty() && nFilterIndex != FILEDIALOG_NOFILTER) ChangeFilter(nFilterIndex, true);
  aRecord.lpstrDefExt = aDefExtBuffer;

  std::string aTitle = GetText().GetStr();
  if (aTitle.size() > kTitleMax) aTitle.resize(kTitleMax);
  // Marks a folder dialog without a title. LayoutDirectoryKind recognises the "x" and puts the
  // text of the directories label in its place.
  if (aTitle.empty() && nKind == FILEDIALOG_DIRECTORY) aTitle.push_back('x');
  // With a null title the system shows its own.
  aRecord.lpstrTitle = aTitle.empty() ? nullptr : aTitle.c_str();

  // Indexed by nKind, whose values run from 1 to 3; the first entry only fills position 0.
  static constexpr uint32_t aFlags[] = {0, 0x1824, 0x0826, 0x0824};
  aRecord.Flags = aFlags[nKind];
  if (GetHelpId()) aRecord.Flags |= win16::OFN_SHOWHELP;
  nRunFlags = aRecord.Flags;

  // Reset before the run so that a plain cancel returns 0 and not the result of an earlier run.
  SetHookResult(0);
  const bool bChosen = aFrame.CallNative([&] {
    return nKind == FILEDIALOG_SAVE ? win16::GetSaveFileName(&aRecord) != 0
                                    : win16::GetOpenFileName(&aRecord) != 0;
  });
  // aName ends with this method, so the pointer must not outlive it.
  pNameUnderCheck = nullptr;
  // A chosen folder also arrives here, because AcceptDirectory closes the dialog as cancelled. It
  // has already stored aPath and set the result to 1.
  if (!bChosen) return static_cast<int16_t>(GetHookResult());
  nFilterIndex =
      aRecord.nFilterIndex ? static_cast<uint16_t>(aRecord.nFilterIndex - 1) : FILEDIALOG_NOFILTER;
  aPath = FromDialog(aName);
  return 1;
}

// A result of 0 lets the native dialog go on with the message; another value tells it that the
// message has been dealt with.
uint16_t FileDialog::HookProc(uint16_t hNative, uint16_t nMsg, uint16_t wParam, intptr_t lParam) {
  if (nMsg == win16::WM_INITDIALOG) {
    const auto* pRecord = reinterpret_cast<const win16::OPENFILENAME*>(lParam);
    auto* pDialog = pRecord ? reinterpret_cast<FileDialog*>(pRecord->lCustData) : nullptr;
    if (pDialog) pDialog->InitLayout(hNative, pRecord->Flags);
    return static_cast<uint16_t>(HookMessage(hNative, nMsg, wParam, lParam));
  }
  // The cast relies on this hook being installed for FileDialog objects alone, as Execute does.
  auto* pDialog = static_cast<FileDialog*>(FromNativeDialog(hNative));
  if (pDialog && nMsg == FileOkMessage()) {
    // The flag covers just the call, so that GetPath reads the name buffer during the check and
    // the name field afterwards.
    pDialog->bChecking = 1;
    const bool bAccept = pDialog->AcceptFileName();
    pDialog->bChecking = 0;
    // Here 1 refuses the name and keeps the dialog open.
    return bAccept ? 0 : 1;
  }
  if (pDialog && nMsg == SelChangeMessage()) {
    // The high word of lParam tells what happened and wParam which control it happened in. The
    // directory kind hides both the file list and the filter box, so it takes no part.
    if (((lParam >> 16) & 0xFFFF) == win16::CD_LBSELCHANGE &&
        pDialog->nKind != FILEDIALOG_DIRECTORY) {
      if (wParam == win16::lst1) pDialog->OnFileSelected();
      if (wParam == win16::cmb1) {
        const intptr_t n =
            win16::SendDlgItemMessage(hNative, win16::cmb1, win16::CB_GETCURSEL, 0, 0);
        // The box answers with a negative number when nothing is selected. Otherwise its position
        // counts from 0 and matches aFilters.
        if (n >= 0) pDialog->ChangeFilter(static_cast<uint16_t>(n), false);
      }
    }
    return 0;
  }
  if (pDialog && nMsg == win16::WM_COMMAND && wParam == win16::IDOK &&
      pDialog->nKind == FILEDIALOG_DIRECTORY) {
    // The general handling runs first, because AcceptDirectory may already post the command that
    // closes the dialog.
    HookMessage(hNative, nMsg, wParam, lParam);
    return pDialog->AcceptDirectory(hNative) ? 1 : 0;
  }
  return static_cast<uint16_t>(HookMessage(hNative, nMsg, wParam, lParam));
}

// OK in the directory kind: the folder shown is the choice; the dialog closes as cancelled,
// the hook result telling the run that a folder was chosen.
bool FileDialog::AcceptDirectory(uint16_t hNative) {
  // Enter in the folder list also arrives as OK. Without the focus on the button, false hands the
  // command back to the native dialog, and no folder is chosen yet.
  if (win16::GetFocus() != Item(hNative, win16::IDOK)) return false;
  char aDir[FILEDIALOG_NAMESIZE] = {};
  const std::string aCurrent = CurrentDirectory();
  std::memcpy(aDir, aCurrent.data(), std::min<size_t>(aCurrent.size(), sizeof aDir - 1));
  // GetPath must show the folder during the check, so the pointer is turned to the local buffer
  // and put back before that buffer goes away.
  char* pOld = pNameUnderCheck;
  pNameUnderCheck = aDir;
  bChecking = 1;
  const bool bAccept = AcceptFileName();
  bChecking = 0;
  pNameUnderCheck = pOld;
  // A refused folder still returns true: the command stops here and the dialog stays open.
  if (!bAccept) return true;
  aPath = FromDialog(aDir);
  SetHookResult(1);
  // Posted, not sent, so the dialog closes after the hook has returned. The native call then
  // reports a cancel, and Execute returns the 1 set above.
  win16::PostMessage(hNative, win16::WM_COMMAND, win16::IDCANCEL, 0);
  return true;
}

void FileDialog::InitLayout(uint16_t hNative, uint32_t nFlags) {
  // Attaching comes first, because later hook messages find the object through it. Centring
  // precedes the layout, since PlaceExtraWindow and LayoutDirectoryKind resize the dialog about
  // its present middle.
  AttachNativeDialog(hNative, *this);
  CenterOnParent(hNative, *this);
  LayoutUserWindows(hNative, nFlags);
  // A longer list of filters drops down further.
  NativeItemRect aCombo;
  if (aFilters.size() >= 4 && GetNativeItemRect(hNative, win16::cmb1, aCombo)) {
    // Item 0xFFFF asks for the height of the selection field. The window height of a combo box
    // includes its list: with a field of 16 and five filters it is 16 + 2 + 5 * 17 = 103, and from
    // six filters on it stays at 120.
    const auto nField = static_cast<int32_t>(
        win16::SendDlgItemMessage(hNative, win16::cmb1, win16::CB_GETITEMHEIGHT, 0xFFFF, 0));
    const int32_t nCount = std::min<int32_t>(static_cast<int32_t>(aFilters.size()), 6);
    SetNativeWindowRect(Item(hNative, win16::cmb1), aCombo.nLeft, aCombo.nTop, aCombo.Width(),
                        nField + 2 + nCount * (nField + 1));
  }
  if (nKind == FILEDIALOG_DIRECTORY) LayoutDirectoryKind(hNative);
}

void FileDialog::LayoutUserWindows(uint16_t hNative, uint32_t nFlags) {
  const std::vector<Window*> aUser = GetUserWindows();
  if (aUser.empty()) return;
  // The user's windows take on the dialog's font, apart from those of the extra kinds, which keep
  // their own.
  const auto hFont = static_cast<uint16_t>(win16::SendMessage(hNative, win16::WM_GETFONT, 0, 0));
  for (Window* p : aUser)
    if (p->GetWindowHandle() && !(p->GetKindFlags() & kExtraKinds))
      win16::SendMessage(p->GetWindowHandle(), win16::WM_SETFONT, hFont, 0);
  // The read-only box is hidden but still a child; without the ampersand its label claims no
  // mnemonic key.
  if (const uint16_t hReadOnly = Item(hNative, win16::chx1); hReadOnly && !Visible(hReadOnly)) {
    char aText[128] = {};
    win16::GetWindowText(hReadOnly, aText, sizeof aText);
    std::string a = aText;
    StripAmpersandsAndColons(a, false);
    win16::SetWindowText(hReadOnly, a.c_str());
  }
  // The window of a kind of its own (a plain window or control) takes the place of the button
  // column; the rest stand in the column.
  Window* pExtra = nullptr;
  // The first visible window of such a kind gets the place.
  for (Window* p : aUser)
    if (p->IsVisible() && (p->GetKindFlags() & kExtraKinds)) {
      pExtra = p;
      break;
    }
  win16::RECT aClient{};
  // Measured before PlaceUserWindows can alter the dialog; PlaceExtraWindow needs the old bottom
  // edge as the top of its button row.
  win16::GetClientRect(hNative, &aClient);
  const int32_t nB = PlaceUserWindows(
      hNative, {win16::IDOK, win16::IDCANCEL, win16::psh15, win16::psh14},
      (nFlags & win16::OFN_SHOWHELP) ? win16::psh15 : win16::IDCANCEL, kExtraKinds);
  if (pExtra && pExtra->GetWindowHandle()) PlaceExtraWindow(hNative, *pExtra, nB, aClient.bottom);
}

// Moves the buttons into a row at the old bottom edge, puts the extra window where the column was,
// then resizes the dialog. nB is the width given to the buttons. If one of the four measured items
// is missing, nothing is moved.
void FileDialog::PlaceExtraWindow(uint16_t hNative, Window& rExtra, int32_t nB,
                                  int32_t nOldBottom) {
  NativeItemRect aStc3, aLst1, aCmb2, aOK;
  if (!GetNativeItemRect(hNative, win16::stc3, aStc3) ||
      !GetNativeItemRect(hNative, win16::lst1, aLst1) ||
      !GetNativeItemRect(hNative, win16::cmb2, aCmb2) ||
      !GetNativeItemRect(hNative, win16::IDOK, aOK))
    return;
  // A drop-down combo box's window is its selection field.
  const int32_t nCmb2Bottom = aCmb2.nBottom;
  // The visible buttons in one row below the old client area.
  int32_t nRowRight = aStc3.nLeft;
  for (uint16_t h = win16::GetWindow(hNative, win16::GW_CHILD); h;
       h = win16::GetWindow(h, win16::GW_HWNDNEXT)) {
    char aClass[16] = {};
    win16::GetClassName(h, aClass, sizeof aClass);
    if (!Visible(h) || strcasecmp(aClass, "BUTTON") != 0) continue;
    win16::RECT a{};
    win16::GetWindowRect(h, &a);
    // With a left margin of 6 and nB 80 the buttons stand at 6, 91 and 176. The 5 taken off after
    // the loop removes the last gap, which leaves the row's right edge at 256.
    SetNativeWindowRect(h, nRowRight, nOldBottom, nB, a.bottom - a.top);
    nRowRight += nB + 5;
  }
  nRowRight -= 5;
  // Repeats the gap between the two list columns: with lst1 ending at 100 and cmb2 from 110 to
  // 210, the window starts at 220. It is as wide as cmb2, or wider if the button row reaches
  // further.
  const int32_t nLeft = aCmb2.nRight + (aCmb2.nLeft - aLst1.nRight);
  const int32_t nExtraWidth = std::max(aCmb2.Width(), nRowRight - nLeft);
  win16::SetParent(rExtra.GetWindowHandle(), hNative);
  SetNativeWindowRect(rExtra.GetWindowHandle(), nLeft, aStc3.nTop, nExtraWidth,
                      nCmb2Bottom - aStc3.nTop);
  // The dialog loses the column and gains the window, and grows by the row.
  win16::RECT aWindow{}, aClient{};
  win16::GetWindowRect(hNative, &aWindow);
  win16::GetClientRect(hNative, &aClient);
  // The client rectangle starts at 0, so the difference is the frame and title bar, which the new
  // outer size must include.
  const int32_t nFrameW = (aWindow.right - aWindow.left) - aClient.right;
  const int32_t nFrameH = (aWindow.bottom - aWindow.top) - aClient.bottom;
  const int32_t nNewW = nLeft + nExtraWidth + aStc3.nLeft + nFrameW;
  // The space below the row equals the old space below cmb2: old bottom 200, button height 24 and
  // cmb2 bottom 190 give 200 + 24 + 10 = 234, plus the frame.
  const int32_t nNewH = nOldBottom + aOK.Height() + (nOldBottom - nCmb2Bottom) + nFrameH;
  const SystemLook& rLook = GetSystemLook();
  // Keeps the middle of the dialog, then pushes it into the work area. The left and top limits are
  // applied last, so a dialog larger than the work area still shows its upper left corner.
  int32_t nNewX = (aWindow.left + aWindow.right) / 2 - nNewW / 2;
  int32_t nNewY = (aWindow.top + aWindow.bottom) / 2 - nNewH / 2;
  nNewX =
      std::max<int32_t>(std::min<int32_t>(nNewX, rLook.aWorkArea[2] - nNewW), rLook.aWorkArea[0]);
  nNewY =
      std::max<int32_t>(std::min<int32_t>(nNewY, rLook.aWorkArea[3] - nNewH), rLook.aWorkArea[1]);
  SetNativeWindowRect(hNative, nNewX, nNewY, nNewW, nNewH);
}

// Hides the file side of the dialog and moves the folder side into its place. The rectangles are
// all measured before the first move, so the targets are the original positions.
void FileDialog::LayoutDirectoryKind(uint16_t hNative) {
  for (const uint16_t nId : {win16::stc3, win16::edt1, win16::lst1, win16::stc2, win16::cmb1})
    if (const uint16_t h = Item(hNative, nId)) win16::ShowWindow(h, win16::SW_HIDE);
  NativeItemRect aStc3, aEdt1, aLst1, aStc2, aCmb1, aLst2;
  if (!GetNativeItemRect(hNative, win16::stc3, aStc3) ||
      !GetNativeItemRect(hNative, win16::edt1, aEdt1) ||
      !GetNativeItemRect(hNative, win16::lst1, aLst1) ||
      !GetNativeItemRect(hNative, win16::stc2, aStc2) ||
      !GetNativeItemRect(hNative, win16::cmb1, aCmb1) ||
      !GetNativeItemRect(hNative, win16::lst2, aLst2))
    return;
  // The distance between the two lists is the width the dialog loses, and also how far the buttons
  // move left.
  const int32_t nShift = aLst2.nLeft - aLst1.nLeft;
  auto MoveBy = [&](uint16_t nId, const NativeItemRect& rTo) {
    NativeItemRect a;
    if (GetNativeItemRect(hNative, nId, a)) MoveItem(hNative, nId, rTo.nLeft, a.nTop);
  };
  // These four change their column and keep their height in the dialog; cmb2 below takes both
  // coordinates of cmb1.
  MoveBy(kDirectoriesLabel, aStc3);
  MoveBy(win16::stc1, aEdt1);
  MoveBy(win16::lst2, aLst1);
  MoveBy(win16::stc4, aStc2);
  MoveItem(hNative, win16::cmb2, aCmb1.nLeft, aCmb1.nTop);
  for (uint16_t h = win16::GetWindow(hNative, win16::GW_CHILD); h;
       h = win16::GetWindow(h, win16::GW_HWNDNEXT)) {
    char aClass[16] = {};
    win16::GetClassName(h, aClass, sizeof aClass);
    if (!Visible(h) || strcasecmp(aClass, "BUTTON") != 0) continue;
    // Position and move both go through the id, so a button needs an id of its own to be found.
    const uint16_t nId = static_cast<uint16_t>(win16::GetWindowWord(h, win16::GWW_ID));
    NativeItemRect a;
    if (GetNativeItemRect(hNative, nId, a)) MoveItem(hNative, nId, a.nLeft - nShift, a.nTop);
  }
  win16::RECT r{};
  win16::GetWindowRect(hNative, &r);
  // Moving right by half the loss keeps the middle: left 100 and width 400 with a shift of 114
  // become 157 and 286, both centred on 300.
  SetNativeWindowRect(hNative, r.left + nShift / 2, r.top, r.right - r.left - nShift,
                      r.bottom - r.top);
  char aTitle[kTitleMax + 1] = {};
  win16::GetWindowText(hNative, aTitle, sizeof aTitle);
  // The marker from Execute: a label such as "&Folders:" becomes the title "Folders".
  if (std::strcmp(aTitle, "x") == 0) {
    char aLabel[kTitleMax] = {};
    win16::GetDlgItemText(hNative, kDirectoriesLabel, aLabel, sizeof aLabel);
    std::string a = aLabel;
    StripAmpersandsAndColons(a, true);
    win16::SetWindowText(hNative, a.c_str());
  }
}

NotifyFileDialog::NotifyFileDialog(Window* pNewParent, uint16_t nNewStyle)
    : FileDialog(pNewParent, nNewStyle, WindowType::NotifyFileDialog) {}

NotifyFileDialog::NotifyFileDialog(Window* pNewParent, const ResourceId& rNewResId)
    : FileDialog(WindowType::NotifyFileDialog, pNewParent, rNewResId) {
  WindowResourcePart aPart(*this);
  uint16_t nFlags = 0;
  // Without a flag word the dialog keeps its defaults. The parts carry no marks of their own, so
  // they must be read in exactly this order.
  if (!aPart.Short(nFlags)) return;
  String aText;
  if ((nFlags & kResDefaultExt) && aPart.Text(aText)) SetDefaultExt(aText);
  uint16_t nCount = 0;
  if ((nFlags & kResFilters) && aPart.Short(nCount))
    for (uint16_t n = 0; n < nCount; ++n) {
      String aName, aPattern;
      // A filter that cannot be read whole ends the list; those added before it stay.
      if (!aPart.Text(aName) || !aPart.Text(aPattern)) break;
      AddFilter(aName, aPattern);
    }
  // Must follow the filters, because SetCurFilter looks the name up among those already added.
  if ((nFlags & kResCurFilter) && aPart.Text(aText)) SetCurFilter(aText);
}

// The handler receives the dialog itself and can ask it for the path or filter.
void NotifyFileDialog::FileSelect() { aFileSelectHdl.Call(this); }
void NotifyFileDialog::FilterSelect() { aFilterSelectHdl.Call(this); }
