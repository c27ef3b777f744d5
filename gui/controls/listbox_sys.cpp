/*
 * Keeps the entries in a vector of owned records and sends insertions, removals and clearing on to
 * the native list or combo box, so that a position means the same entry in both. Selection, caret
 * and top entry live only in the native control and are asked for by message, with the list or the
 * combo variant picked by the window kind. The constructors set flags and item height before
 * entries are read, as insertion depends on both. Drawing fetches text and image from the records
 * by position.
 */
#include <algorithm>
#include <vector>

#include "app/application.h"
#include "app/resourcepart.h"
#include "app/windowfactory.h"
#include "controls/edit.h"
#include "controls/listbox.h"
#include "foundation/winversion.h"
#include "kutils/international.h"
#include "win16.h"

namespace {

// Runs during static initialization for its side effect: the factory can then build both window
// types.
[[maybe_unused]] const bool bRegistered =
    RegisterWindowConstructor(WindowType::ListBox, &ConstructControl<ListBox>) &&
    RegisterWindowConstructor(WindowType::MultiListBox, &ConstructControl<MultiListBox>);

constexpr uint16_t kListExtent = 0x0001;
constexpr uint16_t kListSorted = 0x0002;
constexpr uint16_t kListWide = 0x0004;

// Sorted insertion searches with this order. Without international settings it falls back to the
// string's own comparison.
StringCompare CompareTexts(const String& a, const String& b) {
  const International* pIntn = Application::GetInternational();
  if (!pIntn) return a.Compare(b);
  // A copy, as a change of the settings during the insertion must not reorder it.
  const International aCopy(*pIntn);
  return aCopy.Compare(a, b, 9);
}

// Converts through Windows, so accented letters of the ANSI character set fold too. The length of
// 1 is passed because the function works on a counted buffer.
char Upper(char c) {
  char a[2] = {c, 0};
  win16::AnsiUpperBuff(a, 1);
  return a[0];
}

}  // namespace

ListBox::ListBox(Window* pNewParent, uint16_t nNewStyle)
    : ListBox(WindowType::ListBox, pNewParent, nNewStyle) {}
ListBox::ListBox(WindowType eNewType, Window* pNewParent, uint16_t nNewStyle)
    : Control(eNewType, pNewParent, nNewStyle) {
  InitList();
}
ListBox::ListBox(Window* pNewParent, const ResourceId& rNewResId)
    : ListBox(WindowType::ListBox, pNewParent, rNewResId) {
  ReadEntries();
}
// Leaves the entries unread, so the constructor of the concrete type has to call ReadEntries
// itself, and once only, or the entries would be read for twice.
ListBox::ListBox(WindowType eNewType, Window* pNewParent, const ResourceId& rNewResId)
    : Control(eNewType, pNewParent, rNewResId) {
  InitList();
}

ListBox::~ListBox() = default;

void ListBox::ReadEntries() {
  WindowResourcePart aPart(*this);
  uint16_t nSelected = 0, nCount = 0;
  if (!aPart.Short(nSelected) || !aPart.Short(nCount)) return;
  for (uint16_t n = 0; n < nCount; ++n) {
    String aText;
    uint32_t nData = 0;
    // A resource that ends early keeps the entries read so far.
    if (!aPart.Text(aText) || !aPart.Long(nData)) break;
    const uint16_t nPos = InsertEntry(aText);
    // A sorted list may place the entry elsewhere than at n, so the data goes to the returned
    // position. Zero is the record's default and needs no call.
    if (nData && nPos != LISTBOX_ENTRY_NOTFOUND) SetEntryData(nPos, nData);
  }
  // Selected last, because the position counts in the finished list. An index at or beyond the
  // count selects nothing.
  if (nSelected < GetEntryCount()) SelectEntryPos(nSelected, true);
}

void ListBox::InitList() {
  const uint16_t nStyleBits = GetStyle();
  if (pCreateRecord) {
    hExtentWindow = pCreateRecord->hExtentWindow;
    nExtentMessage = pCreateRecord->nExtentMessage;
    nItemHeight = pCreateRecord->aEntrySize.Height();
  }
  // The high word of the dialog base units is the height of the system font, used when creation
  // supplied no item height.
  if (!nItemHeight) nItemHeight = static_cast<int32_t>(win16::GetDialogBaseUnits() >> 16);
  if (nStyleBits & (0x1000 | 0x4000)) nListFlags |= kListExtent;
  if (nStyleBits & 0x0100) nListFlags |= kListSorted;
  if (nStyleBits & 0x0400) nListFlags |= kListWide;
  // The selection field of a drop-down is a little higher than its items.
  SetNativeItemHeight(nItemHeight, IsNewLook() ? 2 : 7);
}

void ListBox::SetNativeItemHeight(int32_t nItemPixels, int32_t nFieldExtra) {
  const uint16_t hWnd = GetWindowHandle();
  if (IsDropDown()) {
    win16::SendMessage(hWnd, win16::CB_SETITEMHEIGHT, 0, nItemPixels);
    // For a combo box, item 0 stands for the list's items and 0xFFFF, which is -1 in 16 bits, for
    // the selection field.
    win16::SendMessage(hWnd, win16::CB_SETITEMHEIGHT, 0xFFFF, nItemPixels + nFieldExtra);
    if (nListFlags & kListWide) AdjustDropDownWidth(*this, hExtentWindow);
  } else {
    win16::SendMessage(hWnd, win16::LB_SETITEMHEIGHT, 0, nItemPixels);
  }
}

intptr_t ListBox::SendList(uint16_t nMsg, uintptr_t wParam, intptr_t lParam) const {
  return win16::SendMessage(GetWindowHandle(), nMsg, static_cast<win16::WPARAM>(wParam),
                            static_cast<win16::LPARAM>(lParam));
}

void ListBox::Select() { aSelectHdl.Call(this); }
void ListBox::DoubleClick() { aDoubleClickHdl.Call(this); }

void ListBox::Resize() {
  if (IsDropDown() && (nListFlags & kListWide)) AdjustDropDownWidth(*this, hExtentWindow);
}

// Remembers the extent even when there is no window or message to report it to, since InsertEntry
// compares new entries with it.
void ListBox::SendExtent(int32_t nExtent) {
  nWidestEntry = nExtent;
  if (hExtentWindow && nExtentMessage)
    win16::SendMessage(hExtentWindow, nExtentMessage, static_cast<uint16_t>(nExtent), 0);
}

// The native control answers with a negative value when nothing is selected.
uint16_t ListBox::CurrentSelection() const {
  const intptr_t n = SendList(Msg(win16::LB_GETCURSEL, win16::CB_GETCURSEL));
  return n < 0 ? LISTBOX_ENTRY_NOTFOUND : static_cast<uint16_t>(n);
}

// Binary search for the insertion place, after testing both ends. With A, C, E and the new text D,
// the middle 1 (C) compares greater, then the middle 2 (E) compares less, so D goes to 2. A text
// equal to the last entry is appended, and one equal to a middle entry found by the search goes
// right behind it.
uint16_t ListBox::SortedPos(const String& rText) const {
  const auto nCount = static_cast<int32_t>(aEntries.size());
  if (!nCount) return 0;
  if (CompareTexts(rText, aEntries.back()->aText) != COMPARE_LESS)
    return static_cast<uint16_t>(nCount);
  if (CompareTexts(rText, aEntries.front()->aText) != COMPARE_GREATER) return 0;
  int32_t nLow = 0, nHigh = nCount - 1, nMid = 0;
  StringCompare eLast = COMPARE_EQUAL;
  while (nHigh >= nLow) {
    nMid = (nLow + nHigh) / 2;
    eLast = CompareTexts(rText, aEntries[static_cast<size_t>(nMid)]->aText);
    if (eLast == COMPARE_LESS)
      nHigh = nMid - 1;
    else if (eLast == COMPARE_GREATER)
      nLow = nMid + 1;
    else
      break;
  }
  return static_cast<uint16_t>(eLast == COMPARE_LESS ? nMid : nMid + 1);
}

uint16_t ListBox::InsertEntry(const String& rText, uint16_t nPos) {
  return InsertEntry(rText, Image(), nPos);
}
uint16_t ListBox::InsertEntry(const Image& rImage, uint16_t nPos) {
  return InsertEntry(String(), rImage, nPos);
}

uint16_t ListBox::InsertEntry(const String& rText, const Image& rImage, uint16_t nPos) {
  // Read before the insertion, as the position shifts with it. A multiple list is left out here,
  // so its selection is not restored below.
  const uint16_t nSelected = IsMulti() ? LISTBOX_ENTRY_NOTFOUND : GetSelectEntryPos(0);
  std::unique_ptr<ListBoxEntry> pEntry(new (std::nothrow) ListBoxEntry);
  // The cap keeps positions at 0xFFFE or lower, so none can be mistaken for
  // LISTBOX_ENTRY_NOTFOUND.
  if (!pEntry || aEntries.size() >= 0xFFFF) return LISTBOX_ENTRY_NOTFOUND;
  pEntry->aText = rText;
  pEntry->aImage = rImage;
  const auto nCount = static_cast<uint16_t>(aEntries.size());
  uint16_t nAt = (nListFlags & kListSorted) ? SortedPos(rText) : std::min(nPos, nCount);
  ListBoxEntry* pRecord = pEntry.get();
  // The record enters the vector before the message goes out, so a lookup by position during the
  // message already finds it. A native failure takes it out again, keeping both sides in step.
  aEntries.insert(aEntries.begin() + nAt, std::move(pEntry));
  const intptr_t nResult = SendList(Msg(win16::LB_INSERTSTRING, win16::CB_INSERTSTRING), nAt,
                                    reinterpret_cast<intptr_t>(pRecord));
  if (nResult == win16::LB_ERR || nResult == win16::LB_ERRSPACE) {
    aEntries.erase(aEntries.begin() + nAt);
    return LISTBOX_ENTRY_NOTFOUND;
  }
  const Size aImageSize = rImage.GetSizePixel();
  if (aImageSize.Height() > 0) {
    const int32_t nItemPixels = aImageSize.Height() + 2;
    // Item height only grows here: an image 16 pixels high needs 18, which is sent on only if it
    // exceeds the plain item height.
    if (nItemPixels > nImageHeight) {
      nImageHeight = nItemPixels;
      if (nItemPixels > nItemHeight) SetNativeItemHeight(nItemPixels, IsNewLook() ? 1 : 6);
    }
  }
  if (nListFlags & kListExtent) {
    // Image and text widths add up: an image 16 wide with a text of 40 gives 16 + 40 + 4 = 60.
    // Without text the image width stands alone.
    int32_t nExtent = std::max<int32_t>(aImageSize.Width(), 0);
    if (rText.Len()) {
      nExtent += MeasureEntryText(*this, rText) + 4;
    }
    if (nExtent > nWidestEntry) SendExtent(nExtent);
  }
  // An entry placed at or before the selected one pushes it down: with 3 selected, inserting at 2
  // selects 4.
  if (nSelected != LISTBOX_ENTRY_NOTFOUND && nSelected >= nAt)
    SelectEntryPos(static_cast<uint16_t>(nSelected + 1), true);
  return nAt;
}

void ListBox::RemoveEntryAt(uint16_t nPos) {
  if (nPos >= aEntries.size()) return;
  const uint16_t nSelected = IsMulti() ? LISTBOX_ENTRY_NOTFOUND : GetSelectEntryPos(0);
  // The native item goes first, because it holds a pointer to the record that the erase frees.
  SendList(Msg(win16::LB_DELETESTRING, win16::CB_DELETESTRING), nPos);
  aEntries.erase(aEntries.begin() + nPos);
  // Keeps the same entry selected: with 5 selected, removing 2 selects 4. Removing the selected
  // entry leaves no selection.
  if (nSelected != LISTBOX_ENTRY_NOTFOUND) {
    if (nSelected == nPos)
      SetNoSelection();
    else if (nSelected > nPos)
      SelectEntryPos(static_cast<uint16_t>(nSelected - 1), true);
  }
  // The extent is not recomputed while entries remain, so it stays at the widest one seen.
  if ((nListFlags & kListExtent) && aEntries.empty()) SendExtent(0);
}

void ListBox::RemoveEntry(const String& rText) {
  const uint16_t nPos = GetEntryPos(rText);
  if (nPos != LISTBOX_ENTRY_NOTFOUND) RemoveEntryAt(nPos);
}

void ListBox::Clear() {
  SendList(Msg(win16::LB_RESETCONTENT, win16::CB_RESETCONTENT));
  aEntries.clear();
  // Lets the next entry with an image set the item height anew.
  nImageHeight = 0;
  if (nListFlags & kListExtent) SendExtent(0);
}

// The first match wins, so later duplicates are reachable only by position.
uint16_t ListBox::GetEntryPos(const String& rText) const {
  for (size_t n = 0; n < aEntries.size(); ++n)
    if (aEntries[n]->aText == rText) return static_cast<uint16_t>(n);
  return LISTBOX_ENTRY_NOTFOUND;
}

// Entries start with the value 0, so a search for 0 finds the first one without data of its own.
uint16_t ListBox::GetEntryPos(uint32_t nData) const {
  for (size_t n = 0; n < aEntries.size(); ++n)
    if (aEntries[n]->nData == nData) return static_cast<uint16_t>(n);
  return LISTBOX_ENTRY_NOTFOUND;
}

const ListBoxEntry* ListBox::GetEntryRecord(uint16_t nPos) const {
  return nPos < aEntries.size() ? aEntries[nPos].get() : nullptr;
}

String ListBox::GetEntry(uint16_t nPos) const {
  const ListBoxEntry* p = GetEntryRecord(nPos);
  return p ? p->aText : String();
}

bool ListBox::GetDrawnEntryText(uint16_t nItem, String& rText) const {
  rText = GetEntry(nItem);
  return true;
}

// The pointer leads into the heap record, so it survives growth of the vector but not removal of
// the entry.
const Image* ListBox::GetDrawnEntryImage(uint16_t nItem) const {
  const ListBoxEntry* p = GetEntryRecord(nItem);
  return p && !p->aImage.IsEmpty() ? &p->aImage : nullptr;
}

void ListBox::SetEntryData(uint16_t nPos, uint32_t nData) {
  if (nPos < aEntries.size()) aEntries[nPos]->nData = nData;
}

uint32_t ListBox::GetEntryData(uint16_t nPos) const {
  const ListBoxEntry* p = GetEntryRecord(nPos);
  return p ? p->nData : 0;
}

void ListBox::SelectEntryPos(uint16_t nPos, bool bSelect) {
  if (IsMulti()) {
    SendList(win16::LB_SETSEL, bSelect ? 1 : 0, nPos);
    return;
  }
  if (bSelect) {
    // Selecting the entry that is already current sends nothing.
    if (nPos != CurrentSelection()) SendList(Msg(win16::LB_SETCURSEL, win16::CB_SETCURSEL), nPos);
  } else {
    // Clears whatever entry was selected.
    SendList(Msg(win16::LB_SETCURSEL, win16::CB_SETCURSEL), 0xFFFF);
  }
}

void ListBox::SelectEntry(const String& rText, bool bSelect) {
  const uint16_t nPos = GetEntryPos(rText);
  if (nPos != LISTBOX_ENTRY_NOTFOUND) SelectEntryPos(nPos, bSelect);
}

void ListBox::SetNoSelection() {
  if (IsMulti()) {
    // An empty list must leave here, as size() - 1 below would wrap round.
    if (aEntries.empty()) return;
    // The 0 deselects; the range has its first item in the low word and its last in the high word,
    // so five entries give 0x00040000, items 0 to 4.
    SendList(win16::LB_SELITEMRANGE, 0,
             static_cast<intptr_t>((static_cast<uint32_t>(aEntries.size() - 1) & 0xFFFF) << 16));
    return;
  }
  SendList(Msg(win16::LB_SETCURSEL, win16::CB_SETCURSEL), 0xFFFF);
}

uint16_t ListBox::GetSelectEntryCount() const {
  if (IsMulti()) {
    const intptr_t n = SendList(win16::LB_GETSELCOUNT);
    return n > 0 ? static_cast<uint16_t>(n) : 0;
  }
  return CurrentSelection() != LISTBOX_ENTRY_NOTFOUND ? 1 : 0;
}

uint16_t ListBox::GetSelectEntryPos(uint16_t n) const {
  if (n >= GetSelectEntryCount()) return LISTBOX_ENTRY_NOTFOUND;
  if (!IsMulti()) return CurrentSelection();
  // The native list fills in selected positions from the first on, so reaching the one at index n
  // takes n + 1 slots: for n = 2 it fetches three and uses the last.
  std::vector<win16::INT> aItems(static_cast<size_t>(n) + 1, 0);
  const intptr_t nGot =
      SendList(win16::LB_GETSELITEMS, n + 1u, reinterpret_cast<intptr_t>(aItems.data()));
  if (nGot <= n) return LISTBOX_ENTRY_NOTFOUND;
  return static_cast<uint16_t>(aItems[n]);
}

String ListBox::GetSelectEntry(uint16_t n) const { return GetEntry(GetSelectEntryPos(n)); }

bool ListBox::IsEntrySelected(const String& rText) const {
  const uint16_t nPos = GetEntryPos(rText);
  return nPos != LISTBOX_ENTRY_NOTFOUND && IsEntryPosSelected(nPos);
}

bool ListBox::IsEntryPosSelected(uint16_t nPos) const {
  if (IsMulti()) return nPos < aEntries.size() && SendList(win16::LB_GETSEL, nPos) > 0;
  // Without a selection CurrentSelection returns LISTBOX_ENTRY_NOTFOUND too, so that value has to
  // be ruled out first.
  return nPos != LISTBOX_ENTRY_NOTFOUND && nPos == CurrentSelection();
}

void ListBox::SetTopEntry(uint16_t nPos) {
  if (!IsDropDown()) SendList(win16::LB_SETTOPINDEX, nPos);
}

uint16_t ListBox::GetTopEntry() const {
  if (IsDropDown() || aEntries.empty()) return LISTBOX_ENTRY_NOTFOUND;
  const intptr_t n = SendList(win16::LB_GETTOPINDEX);
  return n < 0 ? LISTBOX_ENTRY_NOTFOUND : static_cast<uint16_t>(n);
}

// Tells whether a navigation key or a letter is held down, the high bit of the key state. Letters
// count because typing one can move the selection through TypeAhead.
bool ListBox::IsKeyboardSelect() {
  for (const win16::INT nKey : {win16::VK_DOWN, win16::VK_UP, win16::VK_LEFT, win16::VK_RIGHT,
                                win16::VK_PRIOR, win16::VK_NEXT, win16::VK_HOME, win16::VK_END})
    if (win16::GetKeyState(nKey) & 0x8000) return true;
  for (win16::INT nKey = 'A'; nKey <= 'Z'; ++nKey)
    if (win16::GetKeyState(nKey) & 0x8000) return true;
  return false;
}

int32_t ListBox::CalcWindowSizePixel(uint16_t nLines) {
  return CalcListWindowSizePixel(*this, nLines, 0);
}

bool ListBox::TypeAhead(uint16_t nChar) {
  const auto nCount = static_cast<uint16_t>(aEntries.size());
  if (!nCount) return false;
  const char cTyped = Upper(static_cast<char>(nChar & 0xFF));
  // The search starts after the current entry (the caret's in a multiple list, else the
  // selected one) and wraps round to the entry before it: typing the current entry's letter
  // moves on, never to the current entry itself. Without a selection it starts at entry 0
  // and every entry counts.
  uint16_t nStart = 0;
  if (IsMulti()) {
    nStart = static_cast<uint16_t>(SendList(win16::LB_GETCARETINDEX) + 1);
  } else {
    const uint16_t nSelected = CurrentSelection();
    if (nSelected != LISTBOX_ENTRY_NOTFOUND) nStart = static_cast<uint16_t>(nSelected + 1);
  }
  // With five entries and 3 selected, the start is 4 and four steps test 4, 0, 1 and 2.
  const uint16_t nTested = nStart ? static_cast<uint16_t>(nCount - 1) : nCount;
  for (uint16_t nStep = 0; nStep < nTested; ++nStep) {
    const auto nPos = static_cast<uint16_t>((nStart + nStep) % nCount);
    const String& rText = aEntries[nPos]->aText;
    if (!rText.Len() || Upper(rText.GetStr()[0]) != cTyped) continue;
    if (IsMulti()) {
      // A multiple list moves only its caret, leaving the selection and the handler alone.
      SendList(win16::LB_SETCARETINDEX, nPos);
    } else {
      SelectEntryPos(nPos, true);
      // Setting the selection by message brings no notification from the native control, so the
      // handler is called here.
      Select();
    }
    return true;
  }
  return false;
}

MultiListBox::MultiListBox(Window* pNewParent, uint16_t nNewStyle)
    : ListBox(WindowType::MultiListBox, pNewParent, nNewStyle) {}
// The entries are read here because the protected base constructor does not read them.
MultiListBox::MultiListBox(Window* pNewParent, const ResourceId& rNewResId)
    : ListBox(WindowType::MultiListBox, pNewParent, rNewResId) {
  ReadEntries();
}
