/*
 * Splits a header text at its separating commas and turns the pieces into entries of name, tab and
 * address. Parse goes over the text once, tracking quotes, parentheses and angle brackets in local
 * state, and hands each finished piece to ParsePiece, whose empty answer drops the piece.
 */
#include "kotlib/addressparser.h"

namespace {

String Trimmed(String aText) {
  aText.EraseLeadingChars(' ').EraseTrailingChars(' ');
  return aText;
}

String Unquoted(String aName) {
  aName = Trimmed(aName);
  if (aName.Len() >= 2 && aName.GetChar(0) == '"' &&
      aName.GetChar(static_cast<uint16_t>(aName.Len() - 1)) == '"')
    aName = aName.Copy(1, static_cast<uint16_t>(aName.Len() - 2));
  return aName;
}

// One piece: its entry, or empty when it holds no address.
String ParsePiece(const String& rPiece) {
  const uint16_t nOpen = rPiece.Search('<');
  String aName;
  String aAddress;
  // A bracketed address is taken as it stands, without asking for an "@"; an opening bracket that
  // is not closed drops the piece.
  if (nOpen != STRING_NOTFOUND) {
    const uint16_t nClose = rPiece.Search('>', nOpen);
    if (nClose == STRING_NOTFOUND) return String();
    aAddress = Trimmed(
        rPiece.Copy(static_cast<uint16_t>(nOpen + 1), static_cast<uint16_t>(nClose - nOpen - 1)));
    aName = Unquoted(rPiece.Copy(0, nOpen));
  } else {
    const uint16_t nParen = rPiece.Search('(');
    if (nParen != STRING_NOTFOUND) {
      // Searching from the back keeps inner parentheses in the name: "a@x (B (C))" gives the name
      // "B (C)".
      const uint16_t nClose = rPiece.SearchBackward(')');
      aAddress = Trimmed(rPiece.Copy(0, nParen));
      if (nClose != STRING_NOTFOUND && nClose > nParen)
        aName = Unquoted(rPiece.Copy(static_cast<uint16_t>(nParen + 1),
                                     static_cast<uint16_t>(nClose - nParen - 1)));
    } else {
      aAddress = Trimmed(rPiece);
    }
    if (aAddress.Search('@') == STRING_NOTFOUND) return String();
  }
  if (aAddress.IsEmpty()) return String();
  if (aName.IsEmpty()) aName = aAddress;
  return aName + String('\t') + aAddress;
}

}  // namespace

std::vector<String> AddressParser::Parse(const String& rText) {
  std::vector<String> aEntries;
  String aPiece;
  bool bQuoted = false;
  int32_t nParens = 0;
  bool bAngle = false;
  auto Flush = [&] {
    const String aEntry = ParsePiece(aPiece);
    if (!aEntry.IsEmpty()) aEntries.push_back(aEntry);
    aPiece = String();
  };
  for (uint16_t n = 0; n < rText.Len(); ++n) {
    const char c = rText.GetChar(n);
    // Inside parentheses or angle brackets a quote is plain text and must not switch the comma
    // rule off.
    if (c == '"' && nParens == 0 && !bAngle) {
      bQuoted = !bQuoted;
    } else if (!bQuoted) {
      if (c == '(') ++nParens;
      if (c == ')' && nParens > 0) --nParens;
      if (c == '<' && nParens == 0) bAngle = true;
      if (c == '>') bAngle = false;
      if (c == ',' && nParens == 0 && !bAngle) {
        Flush();
        continue;
      }
    }
    // Quotes and brackets stay in the piece, since ParsePiece tells the forms apart by them.
    aPiece += c;
  }
  // No comma follows the last piece, so it is flushed here.
  Flush();
  return aEntries;
}
