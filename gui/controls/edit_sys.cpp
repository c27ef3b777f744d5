/*
 * Runs the edit, multi-line edit and combo box controls by sending messages to their native
 * windows. Text operations first ask Target for the edit that really holds the text, which may be
 * an inner window, and then choose the edit or the combo box message by its kind. Modify calls its
 * link and restarts the timer, whose timeout leads to Update. A combo box takes its inner window
 * handles from the creation record before its entries are read, and keeps the widest entry so that
 * the list can be told its extent. The free functions at the end measure and size the lists of
 * list and combo boxes.
 */
#include <algorithm>
#include <vector>

#include "app/resourcepart.h"
#include "app/windowfactory.h"
#include "controls/edit.h"
#include "foundation/winversion.h"
#include "win16.h"

namespace {

// Only the side effect of the initializer matters: it registers the three constructors while the
// program's static objects are set up. A registration that fails keeps the ones after it from
// being tried.
[[maybe_unused]] const bool bRegistered =
    RegisterWindowConstructor(WindowType::Edit, &ConstructControl<Edit>) &&
    RegisterWindowConstructor(WindowType::MultiLineEdit, &ConstructControl<MultiLineEdit>) &&
    RegisterWindowConstructor(WindowType::ComboBox, &ConstructControl<ComboBox>);

constexpr uint16_t kComboExtent = 0x0001;
constexpr uint16_t kComboSorted = 0x0002;
constexpr uint16_t kComboWide = 0x0004;

// Each half keeps its low 16 bits, so -1 becomes 0xFFFF: MakeLong(3, -1) is 0xFFFF0003.
uint32_t MakeLong(int32_t nLow, int32_t nHigh) {
  return (static_cast<uint32_t>(nLow) & 0xFFFF) | ((static_cast<uint32_t>(nHigh) & 0xFFFF) << 16);
}

intptr_t Send(uint16_t hWnd, uint16_t nMsg, uintptr_t wParam = 0, intptr_t lParam = 0) {
  return win16::SendMessage(hWnd, nMsg, static_cast<win16::WPARAM>(wParam),
                            static_cast<win16::LPARAM>(lParam));
}

}  // namespace

Edit::Edit(Window* pNewParent, uint16_t nNewStyle)
    : Edit(WindowType::Edit, pNewParent, nNewStyle) {}
Edit::Edit(WindowType eNewType, Window* pNewParent, uint16_t nNewStyle)
    : Control(eNewType, pNewParent, nNewStyle) {}
Edit::Edit(Window* pNewParent, const ResourceId& rNewResId)
    : Edit(WindowType::Edit, pNewParent, rNewResId) {
  // The part is read here and not in the constructor taking a type, which derived classes also
  // use. They read the part themselves, so it is read once.
  WindowResourcePart aPart(*this);
  ReadEditPart(aPart);
}
Edit::Edit(WindowType eNewType, Window* pNewParent, const ResourceId& rNewResId)
    : Control(eNewType, pNewParent, rNewResId) {}

Edit::~Edit() {
  // The timer's handler points to this object, so it is stopped before the members are taken down.
  if (pUpdateTimer) pUpdateTimer->Stop();
}

void Edit::ReadEditPart(WindowResourcePart& rPart) {
  uint16_t nLen = 0;
  // A zero or an unreadable length leaves nMaxTextLen at -1. A length above 32767 turns negative
  // in the cast and so means no limit as well.
  if (rPart.Short(nLen) && nLen) SetMaxTextLen(static_cast<int16_t>(nLen));
}

// Without an inner edit the cast gives null and the edit itself is the target. SetMaxTextLen and
// SetSelection rely on this, as they forward to any target other than themselves.
Edit& Edit::Target() {
  auto* pInner = dynamic_cast<Edit*>(pInnerWindow);
  return pInner && pInner != this ? *pInner : *this;
}
const Edit& Edit::Target() const { return const_cast<Edit*>(this)->Target(); }

void Edit::Modify() {
  // The modify link may delete this edit, so the guard is asked before pUpdateTimer is touched.
  DeletionGuard aGuard(GetDeletionNotifier());
  aModifyHdl.Call(this);
  // Restarted by each change: it runs out only after the last of a series.
  if (!aGuard.IsDeleted() && pUpdateTimer) pUpdateTimer->Start();
}

void Edit::Update() { aUpdateHdl.Call(this); }

int32_t Edit::UpdateTimeoutHdl(Timer*) {
  Update();
  return 0;
}

// Only sets the time; the timer starts with the next Modify. If it cannot be allocated, the edit
// works on without timed updates.
void Edit::SetUpdateTimeout(uint32_t nMs) {
  if (!nMs) {
    pUpdateTimer.reset();
    return;
  }
  if (!pUpdateTimer) {
    pUpdateTimer.reset(new (std::nothrow) Timer);
    if (!pUpdateTimer) return;
    pUpdateTimer->SetTimeoutHdl(Link::Create<&Edit::UpdateTimeoutHdl>(this));
  }
  pUpdateTimer->SetTimeout(nMs);
}

void Edit::SetModifyFlag() { Target().bModified = 1; }
void Edit::ClearModifyFlag() { Target().bModified = 0; }
bool Edit::IsModified() const { return Target().bModified != 0; }

void Edit::SetReadOnly(bool bReadOnly) {
  Edit& r = Target();
  // EM_SETREADONLY is a message of edit fields and not of combo boxes, so a combo box is left as
  // it is and IsReadOnly reports false for it.
  if (r.IsCombo()) return;
  Send(r.GetWindowHandle(), win16::EM_SETREADONLY, bReadOnly ? 1 : 0);
}

bool Edit::IsReadOnly() const {
  const Edit& r = Target();
  if (r.IsCombo()) return false;
  return (win16::GetWindowLong(r.GetWindowHandle(), win16::GWL_STYLE) & win16::ES_READONLY) != 0;
}

void Edit::SetMaxTextLen(int16_t nLen) {
  Edit& r = Target();
  if (&r != this) {
    r.SetMaxTextLen(nLen);
    return;
  }
  // Kept as given, so GetMaxTextLen returns the caller's own value even where it means no limit.
  nMaxTextLen = nLen;
  // Any length below 1 is no limit, as the native field takes 0.
  const uint16_t nNative = nLen > 0 ? static_cast<uint16_t>(nLen) : 0;
  const uint16_t hWnd = GetWindowHandle();
  // The native limit holds only for later typing, so a text that is already longer is cut here.
  // For a limit of 10 the buffer has 11 bytes, ten characters and the terminating zero.
  if (nNative) {
    const auto nHave = static_cast<uint16_t>(win16::GetWindowTextLength(hWnd));
    if (nHave > nNative) {
      std::vector<char> aBuffer(static_cast<size_t>(nNative) + 1, 0);
      win16::GetWindowText(hWnd, aBuffer.data(), static_cast<win16::INT>(aBuffer.size()));
      aBuffer[nNative] = 0;
      win16::SetWindowText(hWnd, aBuffer.data());
    }
  }
  Send(hWnd, IsCombo() ? win16::CB_LIMITTEXT : win16::EM_LIMITTEXT, nNative);
}

int16_t Edit::GetMaxTextLen() const { return Target().nMaxTextLen; }

void Edit::SetSelection(const Selection& rSel) {
  Edit& r = Target();
  if (&r != this) {
    r.SetSelection(rSel);
    return;
  }
  int32_t nMin = std::min(rSel.nMin, rSel.nMax), nMax = std::max(rSel.nMin, rSel.nMax);
  const int32_t nLen = win16::GetWindowTextLength(GetWindowHandle());
  if (nMin < 0) nMin = 0;
  // A start beyond the text is its end, where the caret then sits.
  if (nMin > nLen) nMin = nLen;
  // In a text of ten characters, 3 to 50 becomes 3 and -1, sent as 0xFFFF0003.
  if (nMax > nLen) nMax = -1;
  if (IsCombo())
    Send(GetWindowHandle(), win16::CB_SETEDITSEL, 0, static_cast<intptr_t>(MakeLong(nMin, nMax)));
  else
    Send(GetWindowHandle(), win16::EM_SETSEL, 0, static_cast<intptr_t>(MakeLong(nMin, nMax)));
}

Selection Edit::GetSelection() const {
  const Edit& r = Target();
  const auto nBoth = static_cast<uint32_t>(
      Send(r.GetWindowHandle(), r.IsCombo() ? win16::CB_GETEDITSEL : win16::EM_GETSEL));
  // The message returns both ends in one value, the start in the low word and the end in the high
  // word.
  return Selection{static_cast<int32_t>(nBoth & 0xFFFF), static_cast<int32_t>(nBoth >> 16)};
}

void Edit::ReplaceSelected(const String& rText) {
  // EM_REPLACESEL belongs to edit fields, so for a combo box it goes to the inner field. Without
  // one nothing is replaced.
  const uint16_t hEdit = Target().GetEditWindow();
  if (hEdit) Send(hEdit, win16::EM_REPLACESEL, 0, reinterpret_cast<intptr_t>(rText.GetStr()));
}

// The box itself can take this and the clipboard messages below, as a native combo box passes them
// on to its edit field.
void Edit::DeleteSelected() { Send(Target().GetWindowHandle(), win16::WM_CLEAR); }

String Edit::GetSelected() const {
  const Selection aSel = GetSelection();
  const String aText = Target().GetText();
  // Also keeps the length passed to Copy above zero, as it is cast to an unsigned type.
  if (aSel.nMin >= aText.Len() || aSel.nMax <= aSel.nMin) return String();
  return aText.Copy(static_cast<uint16_t>(aSel.nMin), static_cast<uint16_t>(aSel.nMax - aSel.nMin));
}

void Edit::Cut() { Send(Target().GetWindowHandle(), win16::WM_CUT); }
void Edit::Copy() { Send(Target().GetWindowHandle(), win16::WM_COPY); }
void Edit::Paste() { Send(Target().GetWindowHandle(), win16::WM_PASTE); }

MultiLineEdit::MultiLineEdit(Window* pNewParent, uint16_t nNewStyle)
    : Edit(WindowType::MultiLineEdit, pNewParent, nNewStyle) {
  InitTabFlag();
}
MultiLineEdit::MultiLineEdit(Window* pNewParent, const ResourceId& rNewResId)
    : Edit(WindowType::MultiLineEdit, pNewParent, rNewResId) {
  WindowResourcePart aPart(*this);
  ReadEditPart(aPart);
  InitTabFlag();
}

// Tab moves the focus if the parent is a dialog or tab page, or if style bit 0x4000 asks for it.
// Both constructors call this once the base is built, as it needs the parent and the style.
void MultiLineEdit::InitTabFlag() {
  const Window* pOwner = GetParent();
  const bool bDialog = pOwner && (pOwner->GetKindFlags() & (WK_DIALOG | WK_TABPAGE));
  bTabMovesFocus = (bDialog || (GetStyle() & 0x4000)) ? 1 : 0;
}

ComboBox::ComboBox(Window* pNewParent, uint16_t nNewStyle)
    : ComboBox(WindowType::ComboBox, pNewParent, nNewStyle) {}
ComboBox::ComboBox(WindowType eNewType, Window* pNewParent, uint16_t nNewStyle)
    : Edit(eNewType, pNewParent, nNewStyle) {
  InitCombo();
}
ComboBox::ComboBox(Window* pNewParent, const ResourceId& rNewResId)
    : ComboBox(WindowType::ComboBox, pNewParent, rNewResId) {
  WindowResourcePart aPart(*this);
  ReadComboPart(aPart);
}
ComboBox::ComboBox(WindowType eNewType, Window* pNewParent, const ResourceId& rNewResId)
    : Edit(eNewType, pNewParent, rNewResId) {
  InitCombo();
}

void ComboBox::ReadComboPart(WindowResourcePart& rPart) {
  // The edit's part precedes the entries in the resource, so it must be read first.
  ReadEditPart(rPart);
  uint16_t nCount = 0;
  if (!rPart.Short(nCount)) return;
  for (uint16_t n = 0; n < nCount; ++n) {
    String aEntry;
    // The first text that cannot be read ends the list; the entries added so far stay.
    if (!rPart.Text(aEntry)) break;
    Send(GetWindowHandle(), win16::CB_ADDSTRING, 0, reinterpret_cast<intptr_t>(aEntry.GetStr()));
  }
}

void ComboBox::InitCombo() {
  const uint16_t nStyleBits = GetStyle();
  // Without a creation record the handles stay 0, and the methods that use them then do nothing
  // with the inner windows.
  if (pCreateRecord) {
    hEditField = pCreateRecord->hComboEdit;
    hListWindow = pCreateRecord->hExtentWindow;
    nExtentMessage = pCreateRecord->nExtentMessage;
  }
  if (nStyleBits & (0x1000 | 0x4000)) nComboFlags |= kComboExtent;
  if (nStyleBits & 0x0100) nComboFlags |= kComboSorted;
  if (nStyleBits & 0x0400) nComboFlags |= kComboWide;
  // The size the creation gave came before this class was whole.
  if ((nComboFlags & kComboWide) && (GetKindFlags() & WK_DROPDOWN))
    AdjustDropDownWidth(*this, hListWindow);
}

void ComboBox::Select() { aSelectHdl.Call(this); }
void ComboBox::DoubleClick() { aDoubleClickHdl.Call(this); }

void ComboBox::Resize() {
  if (nComboFlags & kComboWide) AdjustDropDownWidth(*this, hListWindow);
}

// The width is remembered even if there is no list window or message to pass it on.
void ComboBox::SendExtent(int32_t nExtent) {
  nWidestEntry = nExtent;
  if (hListWindow && nExtentMessage)
    Send(hListWindow, nExtentMessage, static_cast<uint16_t>(nExtent));
}

// The position counts only in an unsorted box and below the entry count; the default 0xFFFF
// therefore appends. CB_INSERTSTRING would put an entry into a sorted box without sorting it, so
// that box gets CB_ADDSTRING. The result is the index the native box reports.
uint16_t ComboBox::InsertEntry(const String& rText, uint16_t nPos) {
  const uint16_t hWnd = GetWindowHandle();
  const auto pText = reinterpret_cast<intptr_t>(rText.GetStr());
  const intptr_t nResult = (!(nComboFlags & kComboSorted) && nPos < GetEntryCount())
                               ? Send(hWnd, win16::CB_INSERTSTRING, nPos, pText)
                               : Send(hWnd, win16::CB_ADDSTRING, 0, pText);
  if (nResult == win16::CB_ERR || nResult == win16::CB_ERRSPACE) return COMBOBOX_ENTRY_NOTFOUND;
  if (nComboFlags & kComboExtent) {
    // Four pixels are added to the text, so one 60 wide asks for 64. The extent only grows here,
    // and a narrower entry sends nothing.
    const int32_t nExtent = MeasureEntryText(*this, rText) + 4;
    if (nExtent > nWidestEntry) SendExtent(nExtent);
  }
  return static_cast<uint16_t>(nResult);
}

void ComboBox::RemoveEntryAt(uint16_t nPos) {
  Send(GetWindowHandle(), win16::CB_DELETESTRING, nPos);
  // The remaining entries are not measured again: the extent stays until the list is empty.
  if ((nComboFlags & kComboExtent) && !GetEntryCount()) SendExtent(0);
}

void ComboBox::RemoveEntry(const String& rText) {
  const uint16_t nPos = GetEntryPos(rText);
  if (nPos != COMBOBOX_ENTRY_NOTFOUND) RemoveEntryAt(nPos);
}

uint16_t ComboBox::GetEntryPos(const String& rText) const {
  // A start of 0xFFFF, which is -1, searches the list from its top.
  const intptr_t nFound = Send(GetWindowHandle(), win16::CB_FINDSTRINGEXACT, 0xFFFF,
                               reinterpret_cast<intptr_t>(rText.GetStr()));
  if (nFound == win16::CB_ERR || nFound < 0) return COMBOBOX_ENTRY_NOTFOUND;
  // The native search ignores letter case; the first exact one from there counts.
  const uint16_t nCount = GetEntryCount();
  // No exact entry can stand before the native hit, as it would have been the hit itself. With
  // "ABC" and "Abc" in the list, a search for "Abc" starts at 0 and returns 1.
  for (auto n = static_cast<uint16_t>(nFound); n < nCount; ++n)
    if (GetEntry(n) == rText) return n;
  return COMBOBOX_ENTRY_NOTFOUND;
}

String ComboBox::GetEntry(uint16_t nPos) const {
  const intptr_t nLen = Send(GetWindowHandle(), win16::CB_GETLBTEXTLEN, nPos);
  // An empty entry and a bad position both give an empty string.
  if (nLen == 0 || nLen == win16::CB_ERR || nLen < 0) return String();
  // The text and its terminating zero.
  std::vector<char> aBuffer(static_cast<size_t>(nLen) + 1, 0);
  const intptr_t nGot = Send(GetWindowHandle(), win16::CB_GETLBTEXT, nPos,
                             reinterpret_cast<intptr_t>(aBuffer.data()));
  if (nGot == win16::CB_ERR || nGot < 0) return String();
  // The smaller of both lengths keeps the terminating zero inside the buffer.
  aBuffer[std::min<size_t>(static_cast<size_t>(nGot), static_cast<size_t>(nLen))] = 0;
  return String(aBuffer.data());
}

uint16_t ComboBox::GetEntryCount() const {
  const intptr_t n = Send(GetWindowHandle(), win16::CB_GETCOUNT);
  // CB_ERR is negative and counts as an empty list.
  return n > 0 ? static_cast<uint16_t>(n) : 0;
}

void ComboBox::Clear() {
  Send(GetWindowHandle(), win16::CB_RESETCONTENT);
  if (nComboFlags & kComboExtent) SendExtent(0);
}

bool ComboBox::IsKeyboardSelect() {
  for (const win16::INT nKey : {win16::VK_DOWN, win16::VK_UP, win16::VK_PRIOR, win16::VK_NEXT,
                                win16::VK_HOME, win16::VK_END})
    if (win16::GetKeyState(nKey) & 0x8000) return true;
  return false;
}

int32_t ComboBox::CalcWindowSizePixel(uint16_t nLines) {
  return CalcListWindowSizePixel(*this, nLines, hEditField);
}

void AdjustDropDownWidth(Window& rBox, uint16_t hList) {
  if (!hList) return;
  win16::RECT aList{};
  win16::GetWindowRect(hList, &aList);
  // Multiplied before dividing: a box 101 wide gives 151 and not 101.
  const int32_t nWidth = rBox.GetSize().Width() * 3 / 2;
  win16::SetWindowPos(
      hList, 0, 0, 0, static_cast<win16::INT>(nWidth),
      static_cast<win16::INT>(aList.bottom - aList.top),
      win16::SWP_NOMOVE | win16::SWP_NOACTIVATE | win16::SWP_NOREDRAW | win16::SWP_NOZORDER);
}

// An example in the old look: a drop-down combo box 24 high with 10 lines of 16 needs 160 + 24 + 2
// + 4 = 190. One without drop-down and with an edit field 20 high needs 160 + 20 + 4 = 184, and in
// the new look 160 + 4 + 20 + 6 = 190.
int32_t CalcListWindowSizePixel(Window& rBox, uint16_t nLines, uint16_t hEditField) {
  const uint32_t nKind = rBox.GetKindFlags();
  const uint16_t hWnd = rBox.GetWindowHandle();
  const bool bList = (nKind & WK_LISTBOX) != 0;
  const bool bDropDown = (nKind & WK_DROPDOWN) != 0;
  int32_t nEntry = 0;
  // A drop-down list box is a native combo box and answers the combo message; a combo box uses the
  // height of its font instead.
  if (bList)
    nEntry = static_cast<int32_t>(
        Send(hWnd, bDropDown ? win16::CB_GETITEMHEIGHT : win16::LB_GETITEMHEIGHT));
  else
    nEntry = rBox.GetTextSize(String()).Height();
  int32_t nHeight = nEntry * nLines;
  bool bBorder = (rBox.GetStyle() & WB_BORDER) != 0;
  if (bDropDown) {
    nHeight += rBox.GetSize().Height();
    bBorder = true;
  }
  if (nKind & WK_COMBOBOX) {
    if (bDropDown) {
      nHeight += 2;
    } else {
      bBorder = true;
      if (IsNewLook()) nHeight += 4;
      if (hEditField) {
        win16::RECT aEdit{};
        win16::GetWindowRect(hEditField, &aEdit);
        nHeight += aEdit.bottom - aEdit.top;
      }
    }
  }
  nHeight += !bBorder ? 2 : IsNewLook() ? 6 : 4;
  return nHeight;
}

int32_t MeasureEntryText(const Window& rBox, const String& rText) {
  const uint16_t hWnd = rBox.GetWindowHandle();
  const win16::HDC hTextDC = win16::GetDC(hWnd);
  const auto hFont = static_cast<win16::HGDIOBJ>(Send(hWnd, win16::WM_GETFONT));
  // A fresh device context holds the system font, so the box's own font must be selected for the
  // width to fit. A null font means the box uses the system font already.
  const win16::HGDIOBJ hOld = hFont ? win16::SelectObject(hTextDC, hFont) : 0;
  win16::SIZE aSize{};
  win16::GetTextExtentPoint(hTextDC, rText.GetStr(), static_cast<win16::INT>(rText.Len()), &aSize);
  // The old font goes back in before the context is released.
  if (hOld) win16::SelectObject(hTextDC, hOld);
  win16::ReleaseDC(hWnd, hTextDC);
  return aSize.cx;
}
