// DataDragFormats: the three exchange formats the data grid drags out of a table or query.
// What is dragged names the data, it is not the data: the data source, the object, then the
// command and the selected rows ("TBX-DATAFORMAT"), a column ("TBX-FIELDFORMAT") or a column
// and one cell's text ("TBX-FIELDDATAFORMAT"). A reader opens the data source by name itself.
//
// The texts are 8-bit, their fields separated by character 11, and end in a zero byte that
// belongs to the data (its size is the text length + 1). The data format drops its trailing
// separators, so empty trailing fields vanish; the field formats keep an empty last field.
// A field that holds character 11 itself would shift every field after it for a reader, so
// such a text is not made at all.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kutils/string.h"

class DataDragFormats {
 public:
  DataDragFormats() = delete;

  static constexpr char cSeparator = 11;

  // Each format's id, registered by name on first use and kept for the process.
  static uint32_t GetDataFormatId();
  static uint32_t GetFieldFormatId();
  static uint32_t GetFieldDataFormatId();

  // The bytes, the terminating zero included; false (rBytes empty) when a field holds the
  // separator. Rows are given from 1; none when every row is meant.
  [[nodiscard]] static bool MakeDataText(const String& rSource, const String& rObject,
                                         const String& rCommand,
                                         const std::vector<int32_t>& rRows, std::string& rBytes);
  [[nodiscard]] static bool MakeFieldText(const String& rSource, const String& rObject,
                                          const String& rColumn, std::string& rBytes);
  [[nodiscard]] static bool MakeFieldDataText(const String& rSource, const String& rObject,
                                              const String& rColumn, const String& rCell,
                                              std::string& rBytes);
};
