/*
 * Builds the byte strings and format ids with which grid data is dragged. The three Make methods
 * share Join, which refuses a field holding the separator; MakeDataText then reopens the joined
 * text to add the rows.
 */
#include "views/grid/datadragformats.h"

#include <initializer_list>
#include <string_view>

#include "app/clipboard.h"

namespace {

// Each caller passes its own static id, so a format is registered once and then answered from that
// variable.
uint32_t FormatId(uint32_t& rId, const char* pName) {
  // A refused registration (0) is asked again next time.
  if (!rId) rId = Clipboard::RegisterFormat(String(pName));
  return rId;
}

// The fields joined by the separator, with the zero at the end; false when one holds it.
bool Join(std::initializer_list<const String*> aFields, std::string& rBytes) {
  rBytes.clear();
  bool bFirst = true;
  for (const String* p : aFields) {
    const std::string_view a(p->GetStr(), p->Len());
    if (a.find(DataDragFormats::cSeparator) != std::string_view::npos) {
      // Fields joined so far are dropped, so a caller never sees half a text.
      rBytes.clear();
      return false;
    }
    if (!bFirst) rBytes += DataDragFormats::cSeparator;
    rBytes += a;
    bFirst = false;
  }
  rBytes += '\0';
  return true;
}

}  // namespace

uint32_t DataDragFormats::GetDataFormatId() {
  static uint32_t nId = 0;
  return FormatId(nId, "TBX-DATAFORMAT");
}

uint32_t DataDragFormats::GetFieldFormatId() {
  static uint32_t nId = 0;
  return FormatId(nId, "TBX-FIELDFORMAT");
}

uint32_t DataDragFormats::GetFieldDataFormatId() {
  static uint32_t nId = 0;
  return FormatId(nId, "TBX-FIELDDATAFORMAT");
}

bool DataDragFormats::MakeDataText(const String& rSource, const String& rObject,
                                   const String& rCommand, const std::vector<int32_t>& rRows,
                                   std::string& rBytes) {
  if (!Join({&rSource, &rObject, &rCommand}, rBytes)) return false;
  // Join has already closed the text with its zero, which must go before the rows can follow.
  rBytes.pop_back();
  rBytes += cSeparator;
  // With separators shown as |, source S, object T, an empty command and rows 3 and 5 give
  // S|T||3|5. Without rows the same call gives S|T, as the trailing separators are taken off
  // before the zero is added again.
  for (int32_t nRow : rRows) {
    rBytes += std::to_string(nRow);
    rBytes += cSeparator;
  }
  while (!rBytes.empty() && rBytes.back() == cSeparator) rBytes.pop_back();
  rBytes += '\0';
  return true;
}

bool DataDragFormats::MakeFieldText(const String& rSource, const String& rObject,
                                    const String& rColumn, std::string& rBytes) {
  return Join({&rSource, &rObject, &rColumn}, rBytes);
}

bool DataDragFormats::MakeFieldDataText(const String& rSource, const String& rObject,
                                        const String& rColumn, const String& rCell,
                                        std::string& rBytes) {
  return Join({&rSource, &rObject, &rColumn, &rCell}, rBytes);
}
