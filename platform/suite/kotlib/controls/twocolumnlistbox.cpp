/*
 * Keeps tab-separated lines in the order of their first columns and draws them as padded text.
 * InsertLine picks the place and attaches the owner's value; lookups split the lines again at
 * their first tab. Drawing turns that tab into blanks, using the stops that SetTabs keeps.
 */
#include "kotlib/controls/twocolumnlistbox.h"

TwoColumnListBox::TwoColumnListBox(Window* pNewParent, const ResourceId& rResId)
    : ListBox(pNewParent, rResId) {}

TwoColumnListBox::~TwoColumnListBox() = default;

void TwoColumnListBox::SetTabs(uint16_t nFirst, uint16_t nSecond) {
  nFirstTab = nFirst;
  // A second stop not beyond the first is moved: 10 and 5 are kept as 10 and 11.
  nSecondTab = nSecond > nFirst ? nSecond : static_cast<uint16_t>(nFirst + 1);
  Invalidate();
}

String TwoColumnListBox::FirstColumn(const String& rLine) { return rLine.GetToken(0, '\t'); }

String TwoColumnListBox::SecondColumn(const String& rLine) {
  const uint16_t nTab = rLine.Search('\t');
  return nTab == STRING_NOTFOUND ? String() : rLine.Copy(static_cast<uint16_t>(nTab + 1));
}

uint16_t TwoColumnListBox::InsertLine(const String& rLine, uint32_t nData) {
  const String aFirst = FirstColumn(rLine);
  // The scan also passes equal entries, so a new line goes after those with the same first column.
  uint16_t nPos = 0;
  while (nPos < GetEntryCount() && !(aFirst < FirstColumn(GetEntry(nPos)))) ++nPos;
  const uint16_t nAt = InsertEntry(rLine, nPos);
  if (nAt != LISTBOX_ENTRY_NOTFOUND) SetEntryData(nAt, nData);
  return nAt;
}

void TwoColumnListBox::EntryInserted(uint16_t nPos) {
  if (nPos >= GetEntryCount()) return;
  SelectEntryPos(nPos);
  if (nPos < GetTopEntry()) SetTopEntry(nPos);
}

uint16_t TwoColumnListBox::FindFirstColumn(const String& rText) const {
  for (uint16_t n = 0; n < GetEntryCount(); ++n)
    if (FirstColumn(GetEntry(n)) == rText) return n;
  return LISTBOX_ENTRY_NOTFOUND;
}

bool TwoColumnListBox::GetDrawnEntryText(uint16_t nItem, String& rText) const {
  if (!ListBox::GetDrawnEntryText(nItem, rText)) rText = GetEntry(nItem);
  // The columns start at their stops, counted in characters: blanks stand for the tab.
  String aFirst = FirstColumn(rText);
  const String aSecond = SecondColumn(rText);
  String aDrawn;
  for (uint16_t n = 1; n < nFirstTab; ++n) aDrawn += ' ';
  aDrawn += aFirst;
  // At least one blank parts the columns, even when the first text runs past the second stop. With
  // stops 1 and 30, a first text of 3 characters is padded to 29 and the second starts at
  // character 30.
  do {
    aDrawn += ' ';
  } while (aDrawn.Len() + 1 < nSecondTab);
  aDrawn += aSecond;
  rText = aDrawn;
  return true;
}
