/*
 * Keeps a text together with the links and pictures that point into it by byte offset. An edit
 * that moves or shortens the text has to correct those offsets as well: Insert shifts and sorts
 * them, Truncate clips them, and SetText drops the links and pulls the pictures back. Line ends
 * are a single '\n' once ReadText has run, and WriteText widens them again.
 */
#include "quilletcontent.h"

#include <algorithm>

void QuilletContent::EndLine() {
  if (!aText.empty() && aText.back() != '\n') aText += '\n';
}

void QuilletContent::AppendLink(const std::string& rText, const std::string& rHref) {
  if (rText.empty()) return;
  // The start is the text's length before the append, so this must come first: after 5 bytes, a
  // link text of 3 gets start 5 and length 3.
  aLinks.push_back(QuilletLink{static_cast<uint32_t>(aText.size()),
                               static_cast<uint32_t>(rText.size()), rHref});
  aText += rText;
}

void QuilletContent::AppendPicture(QuilletPicture aPicture) {
  // The place the caller set is overwritten; the picture stands at the present end.
  aPicture.nPos = static_cast<uint32_t>(aText.size());
  aPictures.push_back(std::move(aPicture));
}

void QuilletContent::SetText(std::string aNewText) {
  // An unchanged text returns early and so keeps its links.
  if (aNewText == aText) return;
  aText = std::move(aNewText);
  aLinks.clear();
  // Pictures stay, at most at the end of the new text.
  for (QuilletPicture& r : aPictures)
    r.nPos = std::min(r.nPos, static_cast<uint32_t>(aText.size()));
}

// rOther must be a different object, because its lists are walked while this one's grow.
void QuilletContent::Insert(uint32_t nPos, const QuilletContent& rOther) {
  nPos = std::min(nPos, static_cast<uint32_t>(aText.size()));
  const auto nShift = static_cast<uint32_t>(rOther.aText.size());
  for (QuilletLink& r : aLinks)
    if (r.nStart >= nPos) r.nStart += nShift;
  // A picture exactly at nPos stays before the new text, while a link starting there moves: with
  // nPos 3 and 4 bytes inserted, the link goes to 7 and the picture stays at 3.
  for (QuilletPicture& r : aPictures)
    if (r.nPos > nPos) r.nPos += nShift;
  aText.insert(nPos, rOther.aText);
  for (QuilletLink r : rOther.aLinks) {
    r.nStart += nPos;
    aLinks.push_back(std::move(r));
  }
  for (QuilletPicture r : rOther.aPictures) {
    r.nPos += nPos;
    aPictures.push_back(std::move(r));
  }
  // The stable sort keeps existing entries ahead of inserted ones at the same offset.
  std::stable_sort(aLinks.begin(), aLinks.end(),
                   [](const QuilletLink& a, const QuilletLink& b) { return a.nStart < b.nStart; });
  std::stable_sort(aPictures.begin(), aPictures.end(),
                   [](const QuilletPicture& a, const QuilletPicture& b) { return a.nPos < b.nPos; });
}

void QuilletContent::Truncate(size_t nLen) {
  if (nLen >= aText.size()) return;
  aText.resize(nLen);
  const auto nEnd = static_cast<uint32_t>(nLen);
  std::erase_if(aLinks, [nEnd](const QuilletLink& r) { return r.nStart >= nEnd; });
  // Links starting at or after the end are gone by now, so the subtraction cannot wrap: cut to 10,
  // a link at 8 of length 5 keeps 2.
  for (QuilletLink& r : aLinks) r.nLen = std::min(r.nLen, nEnd - r.nStart);
  for (QuilletPicture& r : aPictures) r.nPos = std::min(r.nPos, nEnd);
}

void QuilletContent::Clear() { *this = QuilletContent(); }

QuilletContent QuilletContent::ReadText(const char* pData, size_t nLen) {
  QuilletContent a;
  a.aText.reserve(nLen);
  for (size_t n = 0; n < nLen; ++n) {
    if (pData[n] == '\r') {
      a.aText += '\n';
      // Skips the LF of a CR LF pair, so "a\r\n\rb" becomes "a\n\nb"; the bound covers a CR as the
      // last byte.
      if (n + 1 < nLen && pData[n + 1] == '\n') ++n;
    } else {
      a.aText += pData[n];
    }
  }
  return a;
}

std::string QuilletContent::WriteText(const QuilletContent& rContent) {
  std::string aOut;
  // Leaves room for one added CR in every 32 bytes; more line ends only make the string grow.
  aOut.reserve(rContent.aText.size() + rContent.aText.size() / 32);
  for (const char c : rContent.aText) {
    if (c == '\n') aOut += '\r';
    aOut += c;
  }
  return aOut;
}
