// Text tables: one record per line, fields either between separators or in fixed columns, an
// optional first line of names, and numbers, dates and times in the forms the settings give.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/fieldvalue.h"
#include "base/textcodec.h"

namespace tbe::textfile {

struct TextOptions {
  bool bHeader = true;                      // "hdr": the first line holds the column names
  bool bFixed = false;                      // "fix": columns of fixed width
  char cFieldSep = ';';                     // "del"
  char cStringDelim = '"';                  // "str"; 0 for none
  char cDecimalSep = '.';                   // "decdel"
  char cThousandsSep = 0;                   // "thodel"; 0 for none
  std::string aDateOrder = "DMY";           // "datedir": DMY, MDY or YMD
  char cDateSep = '.';                      // "datesep"
  bool bDateZero = false;                   // "datezero": days and months with a leading zero
  bool bDateFour = false;                   // "datefour": four-digit years
  char cTimeSep = ':';                      // "timedel"
  CodePage eCodePage = CodePage::Ansi1252;  // "charset"
  std::string aExt = "txt";                 // "ext"
};

// A setting in its connection-string form ("del=59", "hdr", "hdr=false", "charset=IBMPC");
// unknown keys are ignored. A character setting is a decimal code or the character itself.
void ApplyOption(TextOptions& options, std::string_view key, std::string_view value);

enum class TextType { Integer, Decimal, Date, Time, DateTime, Text };

struct TextColumn {
  std::string aName;  // UTF-8
  TextType eType = TextType::Integer;
  uint32_t nWidth = 0;  // longest value seen (the column's width in a fixed table)
  uint32_t nStart = 0;  // first character in a fixed table
};

using TextRow = std::vector<std::optional<std::string>>;  // raw field texts, in the file's page

// Splits a whole file into rows of raw fields; the header line, when there is one, gives
// the column names. Columns get their types from the values they hold.
void ParseText(std::string_view file, const TextOptions& options, std::vector<TextColumn>& columns,
               std::vector<TextRow>& rows);

// A raw field as an SQLite value of its column's type: the text of the normal form (ISO
// dates, "HH:MM:SS"), or the number; false when the field does not read as that type.
using TextValue = FieldValue;
bool ReadField(const std::string& raw, TextType type, const TextOptions& options, TextValue& value);
// The other way: the raw text a value is written as, in the file's code page.
std::string WriteField(const TextValue& value, TextType type, const TextOptions& options);

// The whole file from the columns and rows (header line first when the options ask for one).
std::string FormatText(const std::vector<TextColumn>& columns, const std::vector<TextRow>& rows,
                       const TextOptions& options);

}  // namespace tbe::textfile
