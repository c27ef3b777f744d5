/*
 * Reads the separator-delimited texts that a database browser puts on a drag. ReadItem fetches the
 * raw text for a format id, and ParseFieldData or ParseData then takes it apart. Both parsers
 * refuse a malformed text with false, and the caller should use the output only after true.
 */
#include "services/mail/dbdragformats.h"

#include "app/clipboard.h"
#include "kotlib/urldragitem.h"

namespace {

constexpr char kSeparator = 11;

bool IsSafeName(const String& rName) {
  return rName.Search(';') == STRING_NOTFOUND && rName.Search('\xFF') == STRING_NOTFOUND;
}

bool ParseRow(const String& rField, uint32_t& rRow) {
  // Ten digits are enough for the highest row and keep the sum far from overflowing 64 bits. In 32
  // bits 4294967297 would wrap to 1 and pass the range check; here it is refused.
  if (rField.IsEmpty() || rField.Len() > 10) return false;
  uint64_t nValue = 0;
  for (uint16_t n = 0; n < rField.Len(); ++n) {
    const char c = rField.GetChar(n);
    if (c < '0' || c > '9') return false;
    nValue = nValue * 10 + static_cast<uint64_t>(c - '0');
  }
  if (nValue == 0 || nValue > DB_DRAG_MAX_ROW) return false;
  rRow = static_cast<uint32_t>(nValue);
  return true;
}

}  // namespace

// The clipboard's table answers a registered name by a look-up; it is asked each time, since
// an id kept in a static would outlive the table it came from when the library restarts.
uint32_t DbDragFormats::DataFormat() { return Clipboard::RegisterFormat(String("TBX-DATAFORMAT")); }

uint32_t DbDragFormats::FieldDataFormat() {
  return Clipboard::RegisterFormat(String("TBX-FIELDDATAFORMAT"));
}

bool DbDragFormats::ParseFieldData(const String& rText, String& rCell) {
  // A cell text that itself contains the separator makes a fifth field and is refused, not cut
  // short.
  if (rText.GetTokenCount(kSeparator) != 4) return false;
  rCell = rText.GetToken(3, kSeparator);
  return true;
}

bool DbDragFormats::ParseData(const String& rText, DbDragData& rData) {
  rData = DbDragData();
  uint16_t nIndex = 0;
  // GetToken moves nIndex on to the next field and sets it to STRING_NOTFOUND after the last, so
  // each later read tests it first and a missing field becomes empty. An empty command is let
  // through.
  rData.aSource = rText.GetToken(0, kSeparator, nIndex);
  rData.aObject = nIndex == STRING_NOTFOUND ? String() : rText.GetToken(0, kSeparator, nIndex);
  rData.aCommand = nIndex == STRING_NOTFOUND ? String() : rText.GetToken(0, kSeparator, nIndex);
  if (rData.aSource.IsEmpty() || rData.aObject.IsEmpty() || !IsSafeName(rData.aSource) ||
      !IsSafeName(rData.aObject))
    return false;
  while (nIndex != STRING_NOTFOUND && rData.aRows.size() < DB_DRAG_MAX_ROWS) {
    uint32_t nRow = 0;
    // One bad row refuses the whole text, though rData then still holds the names and the rows
    // read before it.
    if (!ParseRow(rText.GetToken(0, kSeparator, nIndex), nRow)) return false;
    rData.aRows.push_back(nRow);
  }
  return true;
}

bool DbDragFormats::ReadItem(uint16_t nItem, uint32_t nFormat, String& rText) {
  return UrlDragItem::ReadText(nItem, nFormat, rText);
}
