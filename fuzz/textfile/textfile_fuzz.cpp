// The text-file reader: a file of records split by the text settings, each field read as every
// type a column can have and the rows written back, then the file read as the engine's
// virtual table.
//
// An input is 8 bytes of settings, then the file: byte 0 flags (bit 0 a header line, bit 1
// fixed columns, bit 2 code page 437, bit 3 dates with leading zeros, bit 4 four-digit years),
// byte 1 the field separator, 2 the text delimiter, 3 the decimal separator, 4 the thousands
// separator, 5 the order of day, month and year (DMY, MDY or YMD by its value), 6 the date
// separator, 7 the time separator (a zero byte: none, or the default).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tbefiles.h"
#include "textfile/textformat.h"

namespace {

using tbe::textfile::TextType;

constexpr const char* kKeys[] = {"del", "str", "decdel", "thodel", "datedir", "datesep", "timedel"};
constexpr const char* kOrders[] = {"DMY", "MDY", "YMD"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  if (nSize < 8) return 0;
  const uint8_t nFlags = pData[0];
  const std::string_view aFile(reinterpret_cast<const char*>(pData + 8), nSize - 8);
  // The settings as a connection string gives them, and read the same way.
  std::vector<std::string> aArguments = {
      std::string("hdr=") + ((nFlags & 1) != 0 ? "1" : "0"),
      std::string("fix=") + ((nFlags & 2) != 0 ? "1" : "0"),
      std::string("charset=") + ((nFlags & 4) != 0 ? "IBMPC" : "ANSI"),
      std::string("datezero=") + ((nFlags & 8) != 0 ? "1" : "0"),
      std::string("datefour=") + ((nFlags & 16) != 0 ? "1" : "0")};
  for (size_t i = 0; i < 7; ++i)
    aArguments.push_back(std::string(kKeys[i]) + "=" +
                         (i == 4 ? std::string(kOrders[pData[5] % 3])
                                 : std::to_string(static_cast<unsigned>(pData[i + 1]))));
  tbe::textfile::TextOptions aOptions;
  std::string aUsing = "tbe_text('C:\\FUZZ\\T.TXT'";
  for (const std::string& rArgument : aArguments) {
    const size_t nEqual = rArgument.find('=');
    tbe::textfile::ApplyOption(aOptions, std::string_view(rArgument).substr(0, nEqual),
                               std::string_view(rArgument).substr(nEqual + 1));
    aUsing += ", '" + rArgument + "'";
  }
  aUsing += ")";

  std::vector<tbe::textfile::TextColumn> aColumns;
  std::vector<tbe::textfile::TextRow> aRows;
  tbe::textfile::ParseText(aFile, aOptions, aColumns, aRows);
  tbe::textfile::TextValue aValue;
  for (const tbe::textfile::TextRow& rRow : aRows) {
    if (rRow.size() != aColumns.size()) std::abort();  // every row has every column
    for (size_t i = 0; i < rRow.size(); ++i) {
      if (!rRow[i]) continue;
      for (TextType eType : {TextType::Integer, TextType::Decimal, TextType::Date, TextType::Time,
                             TextType::DateTime, TextType::Text})
        if (tbe::textfile::ReadField(*rRow[i], eType, aOptions, aValue))
          (void)tbe::textfile::WriteField(aValue, aColumns[i].eType, aOptions);
    }
  }
  (void)tbe::textfile::FormatText(aColumns, aRows, aOptions);

  tbefuzz::FileTables& rTables = tbefuzz::FileTables::Get();
  rTables.Write("t.txt", aFile);
  rTables.Read(aUsing);
  return 0;
}
