/*
 * Turns style bits or a resource into a native style, a text and a sound at construction, then
 * shows the box from Execute and maps what it returns. Execute blocks while the box is up, so it
 * changes shared state around the call and puts it back afterwards: the current box in the global
 * record, the main window's enabling, the wait cursor and the modal level. A message dispatched
 * meanwhile can reach EndShownBox, which finds the native box by owner, title and text and posts
 * it a button command, so that the blocked call returns.
 */
#include <string>

#include "app/application.h"
#include "app/globaldata.h"
#include "app/messagedialog.h"
#include "app/modalstate.h"
#include "foundation/resourcevaluereader.h"
#include "win16.h"

namespace {

// An explicit parent wins over the default dialog parent; without either, or without the global
// record, the result is null and the box gets no owner.
Window* BoxParent(Window* pParent) {
  if (pParent) return pParent;
  const GlobalData* pGlobal = GetGlobalData();
  return pGlobal ? pGlobal->pDefDialogParent : nullptr;
}

String MainWindowText() {
  const Window* pMain = Application::GetMainWindow();
  return pMain ? pMain->GetText() : String();
}

// Decided at construction: option bit 0x0001 must be set by then, since a later change of the
// option does not alter nSound.
uint16_t SoundIf(uint16_t nSound) {
  const GlobalData* pGlobal = GetGlobalData();
  return pGlobal && (pGlobal->nOptions & 0x0001) ? nSound : 0;
}

// A native 0, which MessageBox gives when it fails, takes the default branch and so reads as
// RET_CANCEL.
int16_t MapAnswer(win16::INT nAnswer) {
  switch (nAnswer) {
    case win16::IDOK: return RET_OK;
    case win16::IDCANCEL: return RET_CANCEL;
    case win16::IDYES: return RET_YES;
    case win16::IDNO: return RET_NO;
    case win16::IDRETRY: return RET_RETRY;
    default: return static_cast<int16_t>(nAnswer);
  }
}

// Carries the search terms into the enumeration callback through its LPARAM and the match back
// out; hFound stays 0 when no window fits.
struct BoxSearch {
  uint16_t hOwner;
  std::string aTitle;
  std::string aText;
  uint16_t hFound;
};

std::string TextOf(uint16_t hWnd) {
  // One more character than the text, for the terminator GetWindowText writes; an empty title
  // still gets a buffer of 1. Returning through c_str drops the padding.
  std::string a(static_cast<size_t>(win16::GetWindowTextLength(hWnd)) + 1, '\0');
  win16::GetWindowText(hWnd, a.data(), static_cast<win16::INT>(a.size()));
  return a.c_str();
}

// The shown box of a message dialog: the task's visible native dialog with its owner, its
// title and its message text (the box's text item), topmost first. A box shown over it has
// disabled it, so that is no mark.
uint16_t FindShownBox(uint16_t hOwner, const String& rTitle, const String& rText) {
  constexpr win16::INT kTextItem = -1;  // the item id 0xFFFF
  BoxSearch aSearch{hOwner, rTitle.GetStr(), rText.GetStr(), 0};
  win16::EnumTaskWindows(
      win16::GetCurrentTask(),
      [](win16::HWND h, win16::LPARAM l) -> win16::BOOL {
        auto* p = reinterpret_cast<BoxSearch*>(l);
        // Longer class names are cut to 15 characters, which cannot make them equal to the six of
        // the dialog class "#32770".
        char aClass[16] = {};
        win16::GetClassName(h, aClass, sizeof aClass);
        // Returning TRUE goes on to the next window, FALSE ends the enumeration at the first
        // match.
        if (std::string(aClass) != "#32770" || !win16::IsWindowVisible(h) ||
            win16::GetWindow(h, win16::GW_OWNER) != p->hOwner || TextOf(h) != p->aTitle)
          return win16::TRUE;
        const uint16_t hText = win16::GetDlgItem(h, kTextItem);
        // A dialog without the text item is accepted on owner and title alone.
        if (hText && TextOf(hText) != p->aText) return win16::TRUE;
        p->hFound = h;
        return win16::FALSE;
      },
      reinterpret_cast<win16::LPARAM>(&aSearch));
  return aSearch.hFound;
}

}  // namespace

// Without a button bit the result is a plain OK box. A later button becomes the default only if
// the first button's default bit is clear: 0x2040 gives MB_YESNO with MB_DEFBUTTON2, while 0x3040
// stays on Yes.
uint16_t NativeMessageStyle(uint16_t nStyle) {
  uint16_t nNative = win16::MB_OK;
  if (nStyle & WB_OK) {
    nNative = win16::MB_OK;
  } else if (nStyle & WB_OK_CANCEL) {
    nNative = win16::MB_OKCANCEL;
    if ((nStyle & WB_DEF_CANCEL) && !(nStyle & WB_DEF_OK)) nNative |= win16::MB_DEFBUTTON2;
  } else if (nStyle & WB_YES_NO) {
    nNative = win16::MB_YESNO;
    if ((nStyle & WB_DEF_NO) && !(nStyle & WB_DEF_YES)) nNative |= win16::MB_DEFBUTTON2;
  } else if (nStyle & WB_YES_NO_CANCEL) {
    nNative = win16::MB_YESNOCANCEL;
    // Yes outranks No and No outranks Cancel, so 0x2480, with both No and Cancel marked, makes the
    // second button the default.
    if (nStyle & WB_DEF_YES)
      ;
    else if (nStyle & WB_DEF_NO)
      nNative |= win16::MB_DEFBUTTON2;
    else if (nStyle & WB_DEF_CANCEL)
      nNative |= win16::MB_DEFBUTTON3;
  } else if (nStyle & WB_RETRY_CANCEL) {
    nNative = win16::MB_RETRYCANCEL;
    if ((nStyle & WB_DEF_CANCEL) && !(nStyle & WB_DEF_RETRY)) nNative |= win16::MB_DEFBUTTON2;
  }
  nNative |= (nStyle & WB_SYSMODAL) ? win16::MB_SYSTEMMODAL : win16::MB_TASKMODAL;
  return nNative;
}

// ---- MessageDialog --------------------------------------------------------------------------

MessageDialog::MessageDialog(Window* pNewParent, uint16_t nNewStyle, const String& rTitle,
                             const String& rText)
    : ModalDialog(WindowType::MessageDialog, BoxParent(pNewParent), nNewStyle),
      nNativeStyle(NativeMessageStyle(nNewStyle)),
      aMessageText(rText) {
  SetKindFlags(WK_OWNTEXT);
  SetText(rTitle);
}

MessageDialog::MessageDialog(Window* pNewParent, const ResourceId& rResId)
    : ModalDialog(WindowType::MessageDialog, BoxParent(pNewParent), 0) {
  SetKindFlags(WK_OWNTEXT);
  ReadResource(rResId, WindowType::MessageDialog);
}

MessageDialog::MessageDialog(WindowType eNewType, Window* pNewParent, uint16_t nNewStyle,
                             const String& rText, uint16_t nIcon, uint16_t nNewSound)
    : ModalDialog(eNewType, BoxParent(pNewParent), nNewStyle),
      nNativeStyle(static_cast<uint16_t>(NativeMessageStyle(nNewStyle) | nIcon)),
      nSound(SoundIf(nNewSound)),
      aMessageText(rText) {
  SetKindFlags(WK_OWNTEXT);
  SetText(MainWindowText());
}

MessageDialog::MessageDialog(WindowType eNewType, Window* pNewParent, const ResourceId& rResId,
                             uint16_t nIcon, uint16_t nNewSound)
    : ModalDialog(eNewType, BoxParent(pNewParent), 0), nSound(SoundIf(nNewSound)) {
  SetKindFlags(WK_OWNTEXT);
  // The default title has to be set before the resource is read, so that a title found there can
  // replace it.
  SetText(MainWindowText());
  ReadResource(rResId, eNewType);
  // ReadResource assigns nNativeStyle as a whole, so the icon can be added only after it.
  nNativeStyle |= nIcon;
}

MessageDialog::~MessageDialog() {
  GlobalData* pGlobal = GetGlobalData();
  // Keeps the global record from pointing at a destroyed object; another box registered there is
  // left alone.
  if (pGlobal && pGlobal->pMessageBox == this) pGlobal->pMessageBox = nullptr;
}

void MessageDialog::ReadResource(const ResourceId& rResId, WindowType eOwnType) {
  // There is no window part.
  ResourceValueReader aRes(rResId, eOwnType);
  uint32_t nStyleValue = 0, nHelp = 0;
  uint16_t nSysModal = 0;
  uint16_t nBoxStyle = 0;
  // The style bits may sit in either half of the long, so both are merged: 0x00800000 and
  // 0x00000080 both give WB_YES_NO_CANCEL.
  if (aRes.ReadLong(nStyleValue))
    nBoxStyle = static_cast<uint16_t>((nStyleValue >> 16) | (nStyleValue & 0xFFFF));
  if (aRes.ReadLong(nHelp)) {
    SetHelpId(nHelp);
    SetUniqueId(nHelp);
  }
  if (aRes.ReadShort(nSysModal) && nSysModal) nBoxStyle |= WB_SYSMODAL;
  nNativeStyle = NativeMessageStyle(nBoxStyle);
  String aValue;
  // An empty title keeps the default one.
  if (aRes.ReadString(aValue) && aValue.Len()) SetText(aValue);
  if (aRes.ReadString(aValue)) aMessageText = aValue;
  if (aRes.ReadString(aValue)) SetHelpText(aValue);
  // The one more text of the resource is of no use here.
  aRes.ReadString(aValue);
}

int16_t MessageDialog::Execute() {
  GlobalData* pGlobal = GetGlobalData();
  if (!pGlobal) return RET_CANCEL;
  // Boxes can nest: the earlier one is remembered here and becomes current again when this one
  // ends.
  Window* pPreviousBox = pGlobal->pMessageBox;
  pGlobal->pMessageBox = this;
  Window* pOwner = GetParent() ? GetParent()->GetTopLevelWindow() : nullptr;
  Window* pMain = pGlobal->pAppWindow;
  bool bMainDisabled = false;
  const bool bOwnerIsMdiOrMain =
      pOwner && ((pOwner->GetKindFlags() & WK_MDICHILD) || pOwner == pMain);
  // EnterModalState spares the main window when the box has no owner, so it is disabled here by
  // hand. The flag records that this call did it, so a main window that was already disabled stays
  // so.
  if (!bOwnerIsMdiOrMain && pMain && pMain->IsEnabled()) {
    pMain->Enable(false);
    bMainDisabled = true;
  }
  const uint16_t nWaitCount = Application::SuspendWaitCursor();
  SetInExecute(true);
  // Clears the code of an earlier run, which would otherwise override the new answer below.
  SetEndCode(0);
  // Comes after the main window was disabled: the sweep skips disabled windows and leaves it
  // unmarked, so Execute itself must enable it again.
  EnterModalState(this, nullptr);
  nStateBits |= WSB_VISIBLE;
  if (nSound && (nNativeStyle & win16::MB_MODEMASK) != win16::MB_SYSTEMMODAL)
    win16::MessageBeep(nSound);
  // Kept in the member because EndShownBox needs the same owner handle for its search while this
  // call is blocked.
  hShownOwner = pOwner ? pOwner->GetWindowHandle() : 0;
  const String aTitle = GetText();
  const win16::INT nAnswer =
      win16::MessageBox(hShownOwner, aMessageText.GetStr(), aTitle.GetStr(), nNativeStyle);
  int16_t nResult = MapAnswer(nAnswer);
  // A nonzero end code outranks the button that closed the box; with 0 the mapped native answer
  // stands.
  if (GetEndCode()) nResult = GetEndCode();
  hShownOwner = 0;
  // Messages handled while the box was up may have ended the global record, so it is fetched anew
  // before use.
  if ((pGlobal = GetGlobalData()) != nullptr && pGlobal->pMessageBox == this)
    pGlobal->pMessageBox = pPreviousBox;
  if (bMainDisabled && pMain) pMain->Enable(true);
  Application::ResumeWaitCursor(nWaitCount);
  SetInExecute(false);
  nStateBits &= static_cast<uint8_t>(~WSB_VISIBLE);
  LeaveModalState(this, nullptr);
  return nResult;
}

void MessageDialog::EndShownBox() {
  if (!IsInExecute()) return;
  // The box of this object, not whichever window is active: a box shown over it stays.
  const uint16_t hBox = FindShownBox(hShownOwner, GetText(), aMessageText);
  if (!hBox) return;
  // A Yes/No box has no Cancel button, so it is ended through No. The mask removes icon, default
  // button and modality bits before the comparison.
  const uint16_t nId =
      (nNativeStyle & win16::MB_TYPEMASK) == win16::MB_YESNO ? win16::IDNO : win16::IDCANCEL;
  win16::PostMessage(hBox, win16::WM_COMMAND, nId, 0);
}

// ---- The preset kinds -----------------------------------------------------------------------

InfoMessageDialog::InfoMessageDialog(Window* pNewParent, const String& rText)
    : MessageDialog(WindowType::InfoMessageDialog, pNewParent, 0x0210, rText,
                    win16::MB_ICONASTERISK, 0) {}

// Passes 0 as the sound, so this kind is silent whatever the sound option says.
InfoMessageDialog::InfoMessageDialog(Window* pNewParent, const ResourceId& rResId)
    : MessageDialog(WindowType::InfoMessageDialog, pNewParent, rResId, win16::MB_ICONASTERISK, 0) {}

// The icon constant serves twice, as style bit and as MessageBeep type; the warning and error
// kinds do the same.
QueryMessageDialog::QueryMessageDialog(Window* pNewParent, uint16_t nNewStyle, const String& rText)
    : MessageDialog(WindowType::QueryMessageDialog, pNewParent, nNewStyle, rText,
                    win16::MB_ICONQUESTION, win16::MB_ICONQUESTION) {}

QueryMessageDialog::QueryMessageDialog(Window* pNewParent, const ResourceId& rResId)
    : MessageDialog(WindowType::QueryMessageDialog, pNewParent, rResId, win16::MB_ICONQUESTION,
                    win16::MB_ICONQUESTION) {}

WarningMessageDialog::WarningMessageDialog(Window* pNewParent, uint16_t nNewStyle,
                                           const String& rText)
    : MessageDialog(WindowType::WarningMessageDialog, pNewParent, nNewStyle, rText,
                    win16::MB_ICONEXCLAMATION, win16::MB_ICONEXCLAMATION) {}

WarningMessageDialog::WarningMessageDialog(Window* pNewParent, const ResourceId& rResId)
    : MessageDialog(WindowType::WarningMessageDialog, pNewParent, rResId, win16::MB_ICONEXCLAMATION,
                    win16::MB_ICONEXCLAMATION) {}

ErrorMessageDialog::ErrorMessageDialog(Window* pNewParent, uint16_t nNewStyle, const String& rText)
    : MessageDialog(WindowType::ErrorMessageDialog, pNewParent, nNewStyle, rText,
                    win16::MB_ICONHAND, win16::MB_ICONHAND) {}

ErrorMessageDialog::ErrorMessageDialog(Window* pNewParent, const ResourceId& rResId)
    : MessageDialog(WindowType::ErrorMessageDialog, pNewParent, rResId, win16::MB_ICONHAND,
                    win16::MB_ICONHAND) {}
