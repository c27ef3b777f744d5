/*
 * Packs a URL and its title into one text for the drag server and splits it again on reading. Add
 * and Read share the format id from GetFormat, while ReadText fetches the text of whichever format
 * it is given.
 */
#include "kotlib/urldragitem.h"

#include <algorithm>
#include <vector>

#include "app/clipboard.h"
#include "app/dragserver.h"

// Asked of the format table each time (a look-up by name once registered): an id kept in a
// static would outlive the machine it was registered on.
uint32_t UrlDragItem::GetFormat() { return Clipboard::RegisterFormat(String("KOT-URLITEM")); }

bool UrlDragItem::Add(const String& rUrl, const String& rTitle) {
  const String aText = rUrl + String('\t') + rTitle;
  // The 1 is for the closing zero byte: "u", tab and "t" go out as 4 bytes.
  return DragServer::AddData(aText.GetStr(), static_cast<uint32_t>(aText.Len()) + 1, GetFormat());
}

bool UrlDragItem::ReadText(uint16_t nItem, uint32_t nFormat, String& rText) {
  rText = String();
  if (!nFormat || !DragServer::HasFormat(nItem, nFormat)) return false;
  // The cap keeps the length found below within uint16_t.
  const uint32_t nLen = std::min<uint32_t>(DragServer::GetDataLength(nItem, nFormat), 0xFFFE);
  if (nLen == 0) return true;
  std::vector<char> aBuffer(nLen + 1, '\0');
  if (!DragServer::GetData(nItem, aBuffer.data(), nLen, nFormat)) return false;
  // Without a zero byte, find stops at nLen and the whole data is the text.
  const auto nText = static_cast<uint16_t>(
      std::find(aBuffer.begin(), aBuffer.begin() + nLen, '\0') - aBuffer.begin());
  rText = String(aBuffer.data(), nText);
  return true;
}

bool UrlDragItem::Read(uint16_t nItem, String& rUrl, String& rTitle) {
  String aText;
  if (!ReadText(nItem, GetFormat(), aText)) return false;
  const uint16_t nTab = aText.Search('\t');
  // Returns before rUrl and rTitle are touched.
  if (nTab == STRING_NOTFOUND) return false;
  rUrl = aText.Copy(0, nTab);
  rTitle = aText.Copy(static_cast<uint16_t>(nTab + 1));
  return true;
}
