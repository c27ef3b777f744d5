/*
 * Splits text into addresses in one pass, where a quote flag and a parenthesis depth decide
 * whether a comma separates; each finished piece goes through Take, which trims it, leaves it out
 * if empty and resets it for the next.
 */
#include "services/mail/addresslist.h"

namespace {

void Take(std::vector<String>& rList, String& rPiece) {
  rPiece.EraseLeadingChars(' ').EraseTrailingChars(' ');
  if (!rPiece.IsEmpty()) rList.push_back(rPiece);
  rPiece = String();
}

}  // namespace

std::vector<String> AddressList::Split(const String& rText) {
  std::vector<String> aList;
  String aPiece;
  bool bQuoted = false;
  int32_t nDepth = 0;  // parentheses open
  for (uint16_t n = 0; n < rText.Len(); ++n) {
    const char c = rText.GetChar(n);
    // Unsigned, since a plain char may be negative and bytes from 0x80 up would then count as
    // control characters.
    const auto u = static_cast<unsigned char>(c);
    if (c == '\r' || c == '\n') {
      // A line break ends the address whatever is open: a quote or comment never spans lines.
      bQuoted = false;
      nDepth = 0;
      Take(aList, aPiece);
      continue;
    }
    if (u < 0x20 || u == 0x7F) continue;
    // Quotes inside a comment and parentheses inside quotes are plain text: "A, B" x, y (c, d)
    // gives two pieces, "A, B" x and y (c, d).
    if (c == '"' && nDepth == 0) {
      bQuoted = !bQuoted;
    } else if (!bQuoted && c == '(') {
      ++nDepth;
    } else if (!bQuoted && c == ')' && nDepth > 0) {
      --nDepth;
    } else if (c == ',' && !bQuoted && nDepth == 0) {
      Take(aList, aPiece);
      continue;
    }
    aPiece += c;
  }
  Take(aList, aPiece);
  return aList;
}
