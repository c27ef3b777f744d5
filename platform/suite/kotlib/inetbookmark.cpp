/*
 * Turns a bookmark into a byte record and back, and moves that record through the drag server.
 * CopyDragServer sends what ToBytes builds; PasteDragServer fetches the bytes and leaves checking
 * their layout to FromBytes. The members change only after the checks have passed.
 */
#include "kotlib/inetbookmark.h"

#include <cstring>
#include <string>
#include <vector>

#include "app/clipboard.h"
#include "app/dragserver.h"

// Asked each time: the format table lives as long as the library runs.
uint32_t InetBookmark::GetFormat() { return Clipboard::RegisterFormat("KN-INETBOOKMARK"); }

std::string InetBookmark::ToBytes() const {
  std::string aBytes(aUrl.GetStr(), aUrl.Len());
  aBytes += '\0';
  aBytes.append(aTitle.GetStr(), aTitle.Len());
  aBytes += '\0';
  return aBytes;
}

bool InetBookmark::FromBytes(const uint8_t* pData, uint32_t nLen) {
  if (!pData || nLen == 0) return false;
  const auto* pUrlEnd = static_cast<const uint8_t*>(std::memchr(pData, 0, nLen));
  if (!pUrlEnd || pUrlEnd == pData) return false;
  const auto nUrlLen = static_cast<uint32_t>(pUrlEnd - pData);
  const auto* pTitle = pUrlEnd + 1;
  // What is left after the URL and its zero byte: for "a", 0, "b", 0 nLen is 4, nUrlLen 1 and
  // nRest 2. It may be 0, and the search then finds no end.
  const uint32_t nRest = nLen - nUrlLen - 1;
  const auto* pTitleEnd = static_cast<const uint8_t*>(std::memchr(pTitle, 0, nRest));
  if (!pTitleEnd) return false;
  const auto nTitleLen = static_cast<uint32_t>(pTitleEnd - pTitle);
  // Must come before the casts to 16 bits, which would silently cut a longer length.
  if (nUrlLen > STRING_MAXLEN || nTitleLen > STRING_MAXLEN) return false;
  aUrl = String(reinterpret_cast<const char*>(pData), static_cast<uint16_t>(nUrlLen));
  aTitle = String(reinterpret_cast<const char*>(pTitle), static_cast<uint16_t>(nTitleLen));
  return true;
}

bool InetBookmark::CopyDragServer() const {
  const std::string aBytes = ToBytes();
  return DragServer::AddData(aBytes.data(), static_cast<uint32_t>(aBytes.size()), GetFormat());
}

bool InetBookmark::PasteDragServer(uint16_t nItem) {
  const uint32_t nFormat = GetFormat();
  if (!nFormat || !DragServer::HasFormat(nItem, nFormat)) return false;
  const uint32_t nLen = DragServer::GetDataLength(nItem, nFormat);
  if (nLen == 0) return false;
  std::vector<uint8_t> aBytes(nLen);
  if (!DragServer::GetData(nItem, aBytes.data(), nLen, nFormat)) return false;
  return FromBytes(aBytes.data(), nLen);
}
