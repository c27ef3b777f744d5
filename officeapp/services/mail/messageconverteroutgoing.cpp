// The outgoing half of MessageConverter: the wrapping of plain text for sending.
#include <cctype>
#include <cstring>
#include <string>

#include "kutils/stream.h"
#include "services/mail/messageconverter.h"

namespace {

constexpr size_t kWrapColumn = 69;
constexpr size_t kWholeRemainder = 74;

void WriteLine(Stream& rOut, const char* pText, size_t nLen) {
  rOut.Write(pText, static_cast<uint32_t>(nLen));
  rOut.Write("\r\n", 2);
}

// The length of the URL that starts at nPos (to and including the next blank, or to the line
// end); 0 when none starts there.
size_t UrlLengthAt(const std::string& rLine, size_t nPos) {
  static const char* const aStarts[] = {"http://", "https://",  "ftp://",
                                        "file://", "gopher://", "mailto://"};
  for (const char* pStart : aStarts) {
    const size_t nLen = std::strlen(pStart);
    if (rLine.size() - nPos < nLen) continue;
    bool bMatch = true;
    for (size_t n = 0; n < nLen && bMatch; ++n)
      bMatch = std::tolower(static_cast<unsigned char>(rLine[nPos + n])) == pStart[n];
    if (!bMatch) continue;
    const size_t nBlank = rLine.find(' ', nPos);
    return nBlank == std::string::npos ? rLine.size() - nPos : nBlank + 1 - nPos;
  }
  return 0;
}

void WrapLine(std::string aLine, Stream& rOut) {
  if (aLine.size() <= kWrapColumn) {
    WriteLine(rOut, aLine.data(), aLine.size());
    return;
  }
  size_t nPos = 0;  // the scan's place in what is left of the line
  size_t nColumn = 0;
  size_t nBreak = 0;
  while (nPos < aLine.size()) {
    if (nColumn > kWrapColumn) {
      const size_t nCut = nBreak ? nBreak + 1 : kWrapColumn;
      WriteLine(rOut, aLine.data(), nCut);
      aLine.erase(0, nCut);
      if (aLine.size() == kWholeRemainder) {
        WriteLine(rOut, aLine.data(), aLine.size());
        return;
      }
      nPos = nColumn = nBreak = 0;
      continue;
    }
    if (const size_t nUrl = UrlLengthAt(aLine, nPos)) {
      if (nColumn + nUrl > kWrapColumn) {
        if (nPos > 0) WriteLine(rOut, aLine.data(), nPos);
        WriteLine(rOut, aLine.data() + nPos, nUrl);
        aLine.erase(0, nPos + nUrl);
        nPos = nColumn = nBreak = 0;
      } else {
        nPos += nUrl;
        nColumn += nUrl;
        nBreak = nColumn - 1;
      }
      continue;
    }
    const auto c = static_cast<unsigned char>(aLine[nPos]);
    if (c < 128 && (std::isspace(c) || std::ispunct(c))) nBreak = nColumn;
    ++nPos;
    ++nColumn;
  }
  if (nColumn != 0) WriteLine(rOut, aLine.data(), aLine.size());
}

}  // namespace

void MessageConverter::WrapLines(Stream& rIn, Stream& rOut) {
  rOut.Seek(0);
  std::vector<std::string> aLines;
  (void)ReadLines(rIn, aLines);
  for (std::string& rLine : aLines) WrapLine(std::move(rLine), rOut);
}
