/*
 * Writes text and links as rich text and reads them back; pictures are not written. Read goes
 * through the bytes once with a stack of groups, each knowing whether its text is skipped, is a
 * field instruction or is a field's result. Text gathers in aText and links in aLinks as places in
 * it, and only when every group has closed is a content built from the two.
 */
#include "quilletrtf.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr size_t kMaxGroups = 64;
constexpr size_t kMaxWord = 32;

// The byte is taken as unsigned so that the range tests work: 0xE9 goes out as \'e9. The blank
// after \tab ends the word and is dropped again on reading.
void PutEscaped(std::string& rOut, const std::string& rText, size_t nFrom, size_t nTo) {
  for (size_t n = nFrom; n < nTo; ++n) {
    const auto c = static_cast<unsigned char>(rText[n]);
    if (c == '\n') {
      rOut += "\\par\r\n";
    } else if (c == '\t') {
      rOut += "\\tab ";
    } else if (c == '\\' || c == '{' || c == '}') {
      rOut += '\\';
      rOut += static_cast<char>(c);
    } else if (c >= 0x80 || c < 0x20) {
      char aHex[8];
      std::snprintf(aHex, sizeof aHex, "\\'%02x", c);
      rOut += aHex;
    } else {
      rOut += static_cast<char>(c);
    }
  }
}

// The state of one open brace. aInstruction is gathered in the instruction's group and copied to
// the field's group at its closing; nResultStart is the length of aText when the result began.
struct Group {
  bool bSkip = false;
  bool bFieldInstruction = false;
  bool bFieldResult = false;
  bool bField = false;
  size_t nResultStart = 0;
  std::string aInstruction;
};

// The URL of a field instruction HYPERLINK "URL"; empty for another.
std::string HyperlinkOf(const std::string& rInstruction) {
  const size_t nWord = rInstruction.find("HYPERLINK");
  if (nWord == std::string::npos) return {};
  const size_t nOpen = rInstruction.find('"', nWord);
  // Without an opening quote nClose becomes npos as well, so the one test below covers either
  // quote missing.
  const size_t nClose = nOpen == std::string::npos ? nOpen : rInstruction.find('"', nOpen + 1);
  if (nClose == std::string::npos) return {};
  return rInstruction.substr(nOpen + 1, nClose - nOpen - 1);
}

}  // namespace

std::string QuilletRtf::Write(const QuilletContent& rContent) {
  std::string aOut =
      "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}}\r\n\\f0\\fs24 ";
  const std::string& rText = rContent.GetText();
  size_t nPos = 0;
  for (const QuilletLink& r : rContent.GetLinks()) {
    const size_t nEnd = std::min<size_t>(rText.size(), size_t{r.nStart} + r.nLen);
    // A link that overlaps the one before, is empty or lies past the text is left out. nPos does
    // not move, so its letters still go out as plain text.
    if (r.nStart < nPos || nEnd <= r.nStart) continue;
    PutEscaped(aOut, rText, nPos, r.nStart);
    aOut += "{\\field{\\*\\fldinst HYPERLINK \"";
    // The URL stands inside quotes of the instruction: quotes and controls cannot be in it.
    std::string aHref;
    for (const char c : r.aHref)
      if (c != '"' && static_cast<unsigned char>(c) >= 0x20) aHref += c;
    PutEscaped(aOut, aHref, 0, aHref.size());
    aOut += "\"}{\\fldrslt ";
    PutEscaped(aOut, rText, r.nStart, nEnd);
    aOut += "}}";
    nPos = nEnd;
  }
  PutEscaped(aOut, rText, nPos, rText.size());
  aOut += "}\r\n";
  return aOut;
}

bool QuilletRtf::Read(const char* pData, size_t nLen, QuilletContent& rOut) {
  rOut.Clear();
  if (nLen > QUILLET_MAX_BYTES || nLen < 5 || std::memcmp(pData, "{\\rtf", 5) != 0) return false;
  std::vector<Group> aGroups;
  std::string aText;
  std::vector<QuilletLink> aLinks;
  size_t nSkipChars = 0;  // what stands for a \u character
  const auto Emit = [&](char c) {
    if (aGroups.empty()) return;
    Group& r = aGroups.back();
    if (nSkipChars > 0) {
      --nSkipChars;
      return;
    }
    if (r.bFieldInstruction) {
      if (r.aInstruction.size() < 4096) r.aInstruction += c;
    } else if (!r.bSkip) {
      aText += c;
    }
  };
  size_t n = 0;
  while (n < nLen) {
    const char c = pData[n++];
    if (c == '{') {
      if (aGroups.size() >= kMaxGroups) return false;
      Group aNew;
      if (!aGroups.empty()) {
        // Skipping and instruction pass to inner groups. The field marks do not, so only the group
        // that itself holds \field can take a result.
        aNew.bSkip = aGroups.back().bSkip;
        aNew.bFieldInstruction = aGroups.back().bFieldInstruction;
      }
      aGroups.push_back(aNew);
      continue;
    }
    if (c == '}') {
      if (aGroups.empty()) return false;
      Group aClosed = std::move(aGroups.back());
      aGroups.pop_back();
      if (!aGroups.empty()) {
        Group& rParent = aGroups.back();
        if (aClosed.bFieldInstruction && !rParent.bFieldInstruction)
          rParent.aInstruction = aClosed.aInstruction;
        // In {\field{\*\fldinst HYPERLINK "x"}{\fldrslt ab}} the first inner group leaves its
        // instruction with the field, and the second makes a link over "ab" as it closes. A result
        // that comes before its instruction finds no URL and stays plain text.
        if (aClosed.bFieldResult && rParent.bField) {
          const std::string aHref = HyperlinkOf(rParent.aInstruction);
          if (!aHref.empty() && aText.size() > aClosed.nResultStart)
            aLinks.push_back(QuilletLink{static_cast<uint32_t>(aClosed.nResultStart),
                                         static_cast<uint32_t>(aText.size() - aClosed.nResultStart),
                                         aHref});
        }
      }
      // The outermost brace ends the document; bytes after it are not read.
      if (aGroups.empty()) break;
      continue;
    }
    if (c == '\r' || c == '\n') continue;
    if (c != '\\') {
      Emit(c);
      continue;
    }
    if (n >= nLen) return false;
    const char d = pData[n];
    if (d == '\\' || d == '{' || d == '}') {
      ++n;
      Emit(d);
      continue;
    }
    if (d == '\'') {
      if (nLen - n < 3) return false;
      char aHex[3] = {pData[n + 1], pData[n + 2], 0};
      char* pEnd = nullptr;
      const long nValue = std::strtol(aHex, &pEnd, 16);
      if (pEnd != aHex + 2) return false;
      n += 3;
      Emit(static_cast<char>(nValue));
      continue;
    }
    if (d == '*') {
      ++n;
      if (!aGroups.empty()) aGroups.back().bSkip = true;
      continue;
    }
    if (d == '~') {
      ++n;
      Emit(' ');
      continue;
    }
    if (!std::isalpha(static_cast<unsigned char>(d))) {
      ++n;  // another control symbol: nothing of the text
      continue;
    }
    std::string aWord;
    while (n < nLen && std::isalpha(static_cast<unsigned char>(pData[n]))) {
      if (aWord.size() >= kMaxWord) return false;
      aWord += pData[n++];
    }
    bool bNumber = false;
    long nNumber = 0;
    bool bNegative = false;
    if (n < nLen && pData[n] == '-') {
      bNegative = true;
      ++n;
    }
    for (int nDigits = 0; n < nLen && std::isdigit(static_cast<unsigned char>(pData[n])); ++n) {
      if (++nDigits > 10) return false;
      nNumber = nNumber * 10 + (pData[n] - '0');
      bNumber = true;
    }
    if (bNegative) nNumber = -nNumber;
    // One blank after a word belongs to the word; a second one is text.
    if (n < nLen && pData[n] == ' ') ++n;
    if (aGroups.empty()) continue;
    Group& rGroup = aGroups.back();
    if (aWord == "par" || aWord == "line") {
      Emit('\n');
    } else if (aWord == "tab") {
      Emit('\t');
    } else if (aWord == "u" && bNumber) {
      // RTF writes codes above 32767 as negative numbers: -3913 is 61623.
      const long nCode = nNumber < 0 ? nNumber + 65536 : nNumber;
      Emit(nCode >= 0 && nCode < 256 ? static_cast<char>(nCode) : '?');
      nSkipChars = 1;
    } else if (aWord == "fonttbl" || aWord == "colortbl" || aWord == "stylesheet" ||
               aWord == "info" || aWord == "pict" || aWord == "header" || aWord == "footer" ||
               aWord == "object") {
      // Only these words and \* turn skipping on; text after another unknown word is kept.
      rGroup.bSkip = true;
    } else if (aWord == "field") {
      rGroup.bField = true;
    } else if (aWord == "fldinst") {
      rGroup.bFieldInstruction = true;
      rGroup.bSkip = false;
    } else if (aWord == "fldrslt") {
      rGroup.bFieldResult = true;
      rGroup.nResultStart = aText.size();
    }
  }
  if (!aGroups.empty()) return false;
  if (aText.size() > QUILLET_MAX_BYTES) return false;
  QuilletContent aContent;
  size_t nPos = 0;
  for (const QuilletLink& r : aLinks) {
    // A field inside another's result closes first and so comes first in aLinks. The outer link
    // then starts before nPos and is passed over, which keeps links from overlapping.
    if (r.nStart < nPos) continue;
    aContent.AppendText(aText.substr(nPos, r.nStart - nPos));
    aContent.AppendLink(aText.substr(r.nStart, r.nLen), r.aHref);
    nPos = r.nStart + r.nLen;
  }
  aContent.AppendText(aText.substr(nPos));
  rOut = std::move(aContent);
  return true;
}
