/*
 * Splits a connection string once, in the constructor, into a list of items that the other methods
 * only read. Each item keeps its trimmed raw text beside its key and value, so the getters work on
 * the values while GetRemainder can give items back as written. Lookups go through Find and
 * SameKey, so the case flag governs them all. A copy that comes out short clears bComplete instead
 * of stopping the reading. ComposeValue is the reverse step for a single value and uses no object.
 */
#include "tbeconnectstring.h"

#include <algorithm>
#include <string>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The text between the two places without blanks at its ends; false when the copy could not
// be had.
bool Trimmed(const String& rText, uint16_t nFrom, uint16_t nTo, String& rOut) {
  while (nFrom < nTo && IsBlank(rText.GetChar(nFrom))) ++nFrom;
  while (nTo > nFrom && IsBlank(rText.GetChar(static_cast<uint16_t>(nTo - 1)))) --nTo;
  rOut = rText.Copy(nFrom, static_cast<uint16_t>(nTo - nFrom));
  // A copy shorter than asked for is how a lack of memory shows.
  return rOut.Len() == nTo - nFrom;
}

}  // namespace

TbeConnectString::TbeConnectString(const String& rText, char cNewItemSep, char cPairSep,
                                   uint16_t nNewFlags)
    : cItemSep(cNewItemSep), nFlags(nNewFlags) {
  const uint16_t nLen = rText.Len();
  uint16_t i = 0;
  uint16_t nNoCloseFrom = STRING_NOTFOUND;
  while (i < nLen) {
    const uint16_t nStart = i;
    uint16_t nPair = STRING_NOTFOUND;
    String aValue;
    bool bBraced = false;
    uint16_t nBraceEnd = 0;
    // The key runs to the pair separator or the end of the item.
    while (i < nLen && rText.GetChar(i) != cNewItemSep && rText.GetChar(i) != cPairSep) ++i;
    if (i < nLen && rText.GetChar(i) == cPairSep) {
      nPair = i++;
      uint16_t j = i;
      while (j < nLen && IsBlank(rText.GetChar(j))) ++j;
      // Blanks may stand before the opening brace. Past a brace already found unclosed, the search
      // is skipped and the value is read as plain text.
      if (j < nLen && rText.GetChar(j) == '{' && j < nNoCloseFrom) {
        // Braced: up to the first single closing brace; "}}" inside stands for one. A brace
        // that no single one closes leaves every later brace unclosed too, so that no text is
        // searched twice.
        uint16_t nClose = static_cast<uint16_t>(j + 1);
        uint16_t nDoubles = 0;
        while (nClose < nLen) {
          if (rText.GetChar(nClose) == '}') {
            if (nClose + 1 >= nLen || rText.GetChar(static_cast<uint16_t>(nClose + 1)) != '}')
              break;
            // Each pair is counted once and passed as two characters, so its second brace cannot
            // be taken for the closing one.
            ++nDoubles;
            ++nClose;
          }
          ++nClose;
        }
        if (nClose < nLen) {
          // The buffer gets the unescaped length. For {a;b}}c} there are 6 characters between the
          // outer braces and one pair, so 5 are needed: a;b}c.
          char* pOut = aValue.AllocBuffer(static_cast<uint16_t>(nClose - j - 1 - nDoubles));
          // Empty braces ask for length 0, where a null buffer is no failure.
          if (!pOut && nClose - j - 1 - nDoubles > 0) bComplete = false;
          for (uint16_t k = static_cast<uint16_t>(j + 1); pOut && k < nClose; ++k) {
            *pOut++ = rText.GetChar(k);
            if (rText.GetChar(k) == '}') ++k;
          }
          bBraced = true;
          // Going on behind the closing brace keeps separators inside the braces from ending the
          // item.
          i = nBraceEnd = static_cast<uint16_t>(nClose + 1);
        } else {
          // i still stands just behind the pair separator, so the item ends at the next item
          // separator, brace or not.
          nNoCloseFrom = j;
        }
      }
      while (i < nLen && rText.GetChar(i) != cItemSep) ++i;
    }
    Item aItem;
    aItem.bFlag = nPair == STRING_NOTFOUND;
    bool bHad = Trimmed(rText, nStart, i, aItem.aRaw) &&
                Trimmed(rText, nStart, aItem.bFlag ? i : nPair, aItem.aKey);
    if (bHad && !aItem.bFlag) {
      // Only blanks may follow a closing brace; otherwise the value is read as written.
      String aAfter;
      if (bBraced) bHad = Trimmed(rText, nBraceEnd, i, aAfter);
      if (bBraced && bHad && aAfter.IsEmpty()) {
        aItem.aValue = aValue;
      } else {
        // With text after the brace, as in k={a;b} c, the value is {a;b} c, braces included.
        bHad = bHad && Trimmed(rText, static_cast<uint16_t>(nPair + 1), i, aItem.aValue);
      }
    }
    if (!bHad) bComplete = false;
    // Items without a key, from ";;" or "=x", are dropped here and so are missing from
    // GetRemainder too.
    if (!aItem.aKey.IsEmpty()) aItems.push_back(aItem);
    if (i < nLen) ++i;  // the item separator
  }
}

bool TbeConnectString::SameKey(const String& rA, const String& rB) const {
  return (nFlags & TBE_CONNECT_IGNORECASE) ? rA.EqualsIgnoreCase(rB) : rA.Equals(rB);
}

const TbeConnectString::Item* TbeConnectString::Find(const String& rKey) const {
  // With duplicate keys the first one written wins.
  for (const Item& r : aItems)
    if (SameKey(r.aKey, rKey)) return &r;
  return nullptr;
}

String TbeConnectString::GetValue(const String& rKey) const {
  const Item* p = Find(rKey);
  // A flag has an empty value, just like an absent key; HasKey tells them apart.
  return p ? p->aValue : String();
}

bool TbeConnectString::HasKey(const String& rKey) const { return Find(rKey) != nullptr; }

bool TbeConnectString::GetBool(const String& rKey, bool bDefault) const {
  const Item* p = Find(rKey);
  if (!p) return bDefault;
  // "hdr" alone is true, but "hdr=" has an empty value, matches neither word list and gives the
  // default.
  if (p->bFlag) return true;
  for (const char* pYes : kYes)
    if (p->aValue.EqualsIgnoreCase(pYes)) return true;
  for (const char* pNo : kNo)
    if (p->aValue.EqualsIgnoreCase(pNo)) return false;
  return bDefault;
}

int32_t TbeConnectString::GetNumber(const String& rKey, int32_t nDefault) const {
  const Item* p = Find(rKey);
  if (!p) return nDefault;
  const String& rValue = p->aValue;
  uint16_t i = rValue.GetChar(0) == '-' || rValue.GetChar(0) == '+' ? 1 : 0;
  // Catches an empty value and a sign without digits.
  if (i >= rValue.Len()) return nDefault;
  int64_t nValue = 0;
  for (; i < rValue.Len(); ++i) {
    const char c = rValue.GetChar(i);
    if (c < '0' || c > '9') return nDefault;
    nValue = nValue * 10 + (c - '0');
    // Checked after each digit, so the 64-bit value cannot overflow however long the text is;
    // 2147483648 gives the default.
    if (nValue > INT32_MAX) return nDefault;
  }
  return static_cast<int32_t>(rValue.GetChar(0) == '-' ? -nValue : nValue);
}

String TbeConnectString::GetRemainder(const String& rKnownKeys) const {
  // Gathered apart: a string that grows item by item would be copied whole each time.
  std::string aOut;
  for (const Item& r : aItems) {
    bool bKnown = false;
    const uint16_t nKeys = rKnownKeys.GetTokenCount(cItemSep);
    for (uint16_t n = 0; n < nKeys && !bKnown; ++n) {
      const String aKey = rKnownKeys.GetToken(n, cItemSep);
      // Empty entries in the list, as from "typ;;dsn", match nothing.
      bKnown = !aKey.IsEmpty() && SameKey(aKey, r.aKey);
    }
    if (bKnown) continue;
    if (!aOut.empty()) aOut += cItemSep;
    // The raw text keeps its braces, so the result can be parsed again. From "typ=TXT;hdr;del=59"
    // with "typ" known, "hdr;del=59" remains.
    aOut.append(r.aRaw.GetStr(), r.aRaw.Len());
    // More than STRING_MAXLEN characters cannot be returned, so gathering stops here and the
    // result is cut to that length.
    if (aOut.size() >= STRING_MAXLEN) break;
  }
  return String(aOut.data(), static_cast<uint16_t>(std::min<size_t>(aOut.size(), STRING_MAXLEN)));
}

String TbeConnectString::ComposeValue(const String& rValue, char cItemSep, char cPairSep) {
  // Blanks at the ends need braces because the reader trims them from a plain value.
  bool bBrace =
      !rValue.IsEmpty() && (IsBlank(rValue.GetChar(0)) ||
                            IsBlank(rValue.GetChar(static_cast<uint16_t>(rValue.Len() - 1))));
  for (uint16_t i = 0; i < rValue.Len() && !bBrace; ++i) {
    const char c = rValue.GetChar(i);
    // The separators must be the ones the reader will be constructed with, or a value may go
    // unbraced and be split.
    bBrace = c == cItemSep || c == cPairSep || c == '{' || c == '}';
  }
  if (!bBrace) return rValue;
  String aOut("{");
  for (uint16_t i = 0; i < rValue.Len(); ++i) {
    aOut += rValue.GetChar(i);
    // Only closing braces are doubled, as the reader gives an opening one inside no meaning: a;b}c
    // is written {a;b}}c}.
    if (rValue.GetChar(i) == '}') aOut += '}';
  }
  aOut += '}';
  return aOut;
}
