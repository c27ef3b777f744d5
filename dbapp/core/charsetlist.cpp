/*
 * Translates between character set names and codes by position: the token at place n of one
 * ";"-separated string belongs to the token at place n of the other. The list box holds names
 * alone, so selecting by code and reading a code back both go through this translation.
 */
#include "core/charsetlist.h"

#include "controls/listbox.h"
#include "core/tbxresid.h"
#include "foundation/resourcestring.h"

namespace {

// The token of the other list at the place of the text in the one list.
String Match(const String& rFrom, const String& rTo, const String& rText) {
  const uint16_t nCount = rFrom.GetTokenCount(';');
  // The first equal token wins, so of two equal names the later one's code is not reached.
  for (uint16_t n = 0; n < nCount; ++n)
    if (rFrom.GetToken(n, ';') == rText) return rTo.GetToken(n, ';');
  return String();
}

}  // namespace

CharSetList::CharSetList()
    : aNames(ResourceString(TbxResId(15717))), aCodes(ResourceString(TbxResId(15718))) {}

String CharSetList::GetCharSetName(const String& rCode) const {
  return rCode.IsEmpty() ? String() : Match(aCodes, aNames, rCode);
}

String CharSetList::GetCharSetCode(const String& rName) const {
  return rName.IsEmpty() ? String() : Match(aNames, aCodes, rName);
}

void CharSetList::FillList(ListBox& rBox, const Link& rSelectHdl) const {
  rBox.SetSelectHdl(rSelectHdl);
  const uint16_t nCount = aNames.GetTokenCount(';');
  for (uint16_t n = 0; n < nCount; ++n) rBox.InsertEntry(aNames.GetToken(n, ';'));
}

void CharSetList::Select(ListBox& rBox, const String& rCode) const {
  // Clearing first means an unknown code leaves no stale selection behind.
  rBox.SetNoSelection();
  const String aName = GetCharSetName(rCode);
  if (!aName.IsEmpty()) rBox.SelectEntry(aName);
}

String CharSetList::GetSelectedCode(const ListBox& rBox) const {
  return rBox.GetSelectEntryCount() ? GetCharSetCode(rBox.GetSelectEntry()) : String();
}
