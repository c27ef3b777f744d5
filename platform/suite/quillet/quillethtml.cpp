/*
 * Turns HTML bytes into text with links and pictures, and such a content back into an HTML page.
 * For reading, libxml2 builds a tree that a Walker goes through depth first, appending text,
 * breaks, links and pictures as it meets them; Finish then tidies the result. Three flags carry
 * the state of the line from node to node, so blanks and block ends merge across tags. Writing
 * passes once through the text, stopping at the next line break, picture or link.
 */
#include "quillethtml.h"

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <climits>
#include <cstring>

#include "kutils/memorystream.h"
#include "kutils/string.h"
#include "vexhtmlout.h"

namespace {

// Deeper elements are not walked (the parser keeps its own limit well below this).
constexpr unsigned kMaxDepth = 512;

// The Windows set's letters of 0x80-0x9F by their code points; other code points below 256
// are the same byte.
constexpr uint16_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The position in kHigh gives the byte: 0x2019 stands at 18 and becomes 0x92. The zeros in the
// table never match, as code 0 has returned already, so 0x81 gives '?'.
char ToWindows(uint32_t nCode) {
  if (nCode < 0x80 || (nCode >= 0xA0 && nCode < 0x100)) return static_cast<char>(nCode);
  for (unsigned n = 0; n < 32; ++n)
    if (kHigh[n] == nCode) return static_cast<char>(0x80 + n);
  return '?';
}

// UTF-8 (as the parser hands it out) in the Windows set; a broken sequence reads as '?'.
std::string FromUtf8(const xmlChar* p) {
  std::string a;
  if (!p) return a;
  while (*p) {
    const unsigned c = *p;
    unsigned nMore = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : 9;
    if (nMore == 9) {
      a += '?';
      ++p;
      continue;
    }
    // The mask keeps the lead byte's own bits: 0x1F, 0x0F or 0x07 for one, two or three bytes
    // more. E2 82 AC gives 2, then 0x82, then 0x20AC.
    uint32_t nCode = nMore == 0 ? c : (c & (0x3Fu >> nMore));
    ++p;
    bool bBroken = false;
    for (; nMore > 0; --nMore, ++p) {
      // The closing zero fails this test too, so a sequence cut short cannot run past the end. p
      // stays on the byte that failed, which is then read as a start of its own.
      if ((*p & 0xC0) != 0x80) {
        bBroken = true;
        break;
      }
      nCode = (nCode << 6) | (*p & 0x3Fu);
    }
    a += bBroken ? '?' : ToWindows(nCode);
  }
  return a;
}

bool Named(const xmlNode* pNode, const char* pName) {
  return pNode->name && xmlStrcasecmp(pNode->name, BAD_CAST pName) == 0;
}

bool IsOneOf(const xmlNode* pNode, std::initializer_list<const char*> aNames) {
  return std::any_of(aNames.begin(), aNames.end(), [&](const char* p) { return Named(pNode, p); });
}

std::string Attribute(xmlNode* pNode, const char* pName) {
  // xmlGetProp hands out a copy that has to be freed here. A missing attribute is null and so
  // reads the same as an empty one.
  xmlChar* p = xmlGetProp(pNode, BAD_CAST pName);
  std::string a = FromUtf8(p);
  xmlFree(p);
  return a;
}

class Walker {
 public:
  Walker(QuilletContent& rNewOut, const QuilletHtml::Resolver& rNewResolve)
      : rOut(rNewOut), rResolve(rNewResolve) {}

  // Siblings are taken in the loop and children by recursion, so nDepth counts nesting alone. bPre
  // is handed down, so text nodes anywhere under a PRE keep their blanks.
  void Walk(xmlNode* pNode, unsigned nDepth, bool bPre) {
    for (; pNode; pNode = pNode->next) {
      if (pNode->type == XML_TEXT_NODE || pNode->type == XML_CDATA_SECTION_NODE) {
        Text(FromUtf8(pNode->content), bPre);
        continue;
      }
      if (pNode->type != XML_ELEMENT_NODE || nDepth >= kMaxDepth) continue;
      if (IsOneOf(pNode, {"script", "style", "head", "title", "object", "applet", "embed",
                          "iframe", "frame", "frameset", "noscript", "select", "textarea"}))
        continue;
      if (Named(pNode, "br")) {
        LineEnd(true);
        continue;
      }
      if (Named(pNode, "img")) {
        Picture(pNode);
        continue;
      }
      const bool bBlock = IsOneOf(
          pNode, {"p", "div", "h1", "h2", "h3", "h4", "h5", "h6", "li", "tr", "table", "ul", "ol",
                  "pre", "blockquote", "hr", "dd", "dt", "dl", "center", "address", "body"});
      if (bBlock) LineEnd(false);
      const size_t nStart = rOut.GetText().size();
      if (Named(pNode, "a")) {
        const std::string aHref = Attribute(pNode, "href");
        QuilletContent aInner;
        {
          Walker aInside(aInner, rResolve);
          // The line state goes in and comes back out, so blanks collapse across the tag: with "a
          // " before the link and " b" inside it, the second blank is dropped.
          aInside.bLineStart = bLineStart;
          aInside.bBlank = bBlank;
          Pending();
          aInside.Walk(pNode->children, nDepth + 1, bPre);
          bLineStart = aInside.bLineStart;
          bBlank = aInside.bBlank;
        }
        // A link's text stays on its line; its pictures stand where it does.
        if (aHref.empty() || aInner.GetText().empty() ||
            aInner.GetText().find('\n') != std::string::npos)
          rOut.Insert(static_cast<uint32_t>(nStart), aInner);
        else
          Linked(aInner, aHref);
        continue;
      }
      Walk(pNode->children, nDepth + 1, bPre || Named(pNode, "pre"));
      if (bBlock) LineEnd(false);
    }
  }

  // Trailing blanks go; no-break spaces, kept through the walk, become blanks.
  void Finish() {
    const size_t nEnd = rOut.GetText().find_last_not_of(' ');
    TrimTo(nEnd == std::string::npos ? 0 : nEnd + 1);
    std::string aText = rOut.GetText();
    if (aText.find('\xA0') == std::string::npos) return;
    // One byte replaces one byte, so the length stays the same. This has to follow the trimming,
    // which would otherwise take these blanks at the end too.
    std::replace(aText.begin(), aText.end(), '\xA0', ' ');
    rOut.ReplaceText(aText);
  }

 private:
  // Outside PRE a run of blanks becomes one, and none at a line's start: "  a \n b" gives "a b".
  // bBlank carries a run over from one text node to the next.
  void Text(const std::string& rText, bool bPre) {
    std::string a;
    for (const char c : rText) {
      if (bPre) {
        if (c == '\r') continue;
        a += c;
        bLineStart = c == '\n';
        continue;
      }
      if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f') {
        if (!bLineStart && !bBlank) a += ' ';
        bBlank = true;
        continue;
      }
      a += c;
      bBlank = bLineStart = false;
    }
    // Outside PRE, blanks between two blocks leave the string empty, so the held line end waits
    // until something real follows.
    if (!a.empty()) Pending();
    rOut.AppendText(a);
  }

  // A line end: a break's at once; a block's only before what follows on a line of its own.
  void LineEnd(bool bBreak) {
    const std::string& rText = rOut.GetText();
    const size_t nEnd = rText.find_last_not_of(' ');
    TrimTo(nEnd == std::string::npos ? 0 : nEnd + 1);
    if (bBreak) {
      Pending();
      rOut.AppendText("\n");
    } else if (!bLineStart) {
      // At a line's start nothing new is held back, so empty or nested blocks add no empty lines:
      // paragraphs "a" and "b" give "a\nb", with no break after the last.
      bPending = true;
    }
    bLineStart = true;
    bBlank = false;
  }

  // Writes the held line end. It has to run before text or a picture is appended, or two blocks
  // would share a line.
  void Pending() {
    if (bPending) rOut.AppendText("\n");
    bPending = false;
  }

  void TrimTo(size_t nLen) { rOut.Truncate(nLen); }

  void Linked(const QuilletContent& rInner, const std::string& rHref) {
    const auto nStart = static_cast<uint32_t>(rOut.GetText().size());
    QuilletContent aText;
    aText.AppendLink(rInner.GetText(), rHref);
    for (QuilletPicture r : rInner.GetPictures()) aText.AppendPicture(std::move(r));
    rOut.Insert(nStart, aText);
  }

  void Picture(xmlNode* pNode) {
    QuilletPicture a;
    a.aSource = Attribute(pNode, "src");
    if (a.aSource.size() < 4 || !String(a.aSource.substr(0, 4).c_str()).EqualsIgnoreCase("cid:")) {
      // Nothing is fetched: a picture from elsewhere is its text.
      Text(Attribute(pNode, "alt"), false);
      return;
    }
    // A resolver that gives up may have filled part of the picture; that is cleared and the source
    // stays as the reference.
    if (rResolve && !rResolve(a)) {
      a.aType.clear();
      a.aBytes.clear();
    }
    Pending();
    rOut.AppendPicture(std::move(a));
    bLineStart = bBlank = false;
  }

  QuilletContent& rOut;
  const QuilletHtml::Resolver& rResolve;
  bool bLineStart = true;
  bool bBlank = false;
  bool bPending = false;  // a block ended its line
};

}  // namespace

bool QuilletHtml::Read(const char* pData, size_t nLen, QuilletContent& rOut,
                       const Resolver& rResolve) {
  // Cleared first, so a failure leaves rOut empty.
  rOut.Clear();
  // The parser takes its length as an int.
  if (nLen > QUILLET_MAX_BYTES || nLen > INT_MAX) return false;
  if (nLen == 0) return true;
  htmlDocPtr pDoc = htmlReadMemory(pData, static_cast<int>(nLen), nullptr, nullptr,
                                   HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING);
  if (!pDoc) return false;
  Walker aWalker(rOut, rResolve);
  aWalker.Walk(xmlDocGetRootElement(pDoc), 0, false);
  aWalker.Finish();
  xmlFreeDoc(pDoc);
  return true;
}

namespace {

void WriteText(Stream& rOut, const std::string& rText, size_t nFrom, size_t nTo) {
  // A blank that a reader would run together with its neighbour or drop at the line's start
  // or end is written as a no-break space.
  size_t nRun = nFrom;
  for (size_t n = nFrom; n < nTo; ++n) {
    if (rText[n] != ' ') continue;
    // Neighbours are looked up in the whole text, not just from nFrom to nTo, so a blank at a
    // link's edge is judged by what really stands beside it. In "a  b" the first blank stays plain
    // and the second is made no-break.
    const bool bKeep = n == 0 || rText[n - 1] == ' ' || rText[n - 1] == '\n' ||
                       n + 1 == rText.size() || rText[n + 1] == '\n';
    if (!bKeep) continue;
    VexHtmlOut::Text(rOut, rText.data() + nRun, static_cast<uint32_t>(n - nRun));
    rOut.Write("&nbsp;", 6);
    nRun = n + 1;
  }
  VexHtmlOut::Text(rOut, rText.data() + nRun, static_cast<uint32_t>(nTo - nRun));
}

}  // namespace

std::string QuilletHtml::Write(const QuilletContent& rContent, const PictureSource& rSource) {
  MemoryStream aOut(4096, 4096);
  const auto Put = [&aOut](const char* p) { aOut.Write(p, static_cast<uint32_t>(std::strlen(p))); };
  Put("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2//EN\">\r\n<HTML>\r\n<HEAD>\r\n"
      "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=windows-1252\">\r\n"
      "</HEAD>\r\n<BODY>\r\n");
  const std::string& rText = rContent.GetText();
  const std::vector<QuilletLink>& rLinks = rContent.GetLinks();
  const std::vector<QuilletPicture>& rPictures = rContent.GetPictures();
  size_t nLink = 0;
  size_t nPicture = 0;
  size_t nPos = 0;
  // Each pass moves nPos or one of the indexes on. Both lists have to be in order of place and no
  // picture may stand past the text's end, as the loop finishes only when all pictures are out.
  while (nPos < rText.size() || nPicture < rPictures.size()) {
    // The next place something other than plain text starts.
    size_t nNext = rText.size();
    if (nLink < rLinks.size()) nNext = std::min<size_t>(nNext, rLinks[nLink].nStart);
    if (nPicture < rPictures.size()) nNext = std::min<size_t>(nNext, rPictures[nPicture].nPos);
    const size_t nBreak = rText.find('\n', nPos);
    if (nBreak != std::string::npos && nBreak < nNext) {
      WriteText(aOut, rText, nPos, nBreak);
      Put("<BR>\r\n");
      nPos = nBreak + 1;
      continue;
    }
    // A picture inside a link just written stands before nPos; the range is then empty and the
    // picture follows the link.
    nNext = std::max(nNext, nPos);
    WriteText(aOut, rText, nPos, nNext);
    nPos = nNext;
    if (nPicture < rPictures.size() && rPictures[nPicture].nPos <= nPos) {
      const QuilletPicture& r = rPictures[nPicture];
      VexHtmlOut::StartTag(aOut, "IMG", "SRC", String(rSource(nPicture, r).c_str()));
      ++nPicture;
      continue;
    }
    if (nLink < rLinks.size() && rLinks[nLink].nStart <= nPos) {
      const QuilletLink& r = rLinks[nLink++];
      const size_t nEnd = std::min<size_t>(rText.size(), size_t{r.nStart} + r.nLen);
      // The index has already moved on, so an empty link or one that runs over a line end is
      // dropped and its text goes out plain in later passes.
      if (nEnd <= nPos || rText.find('\n', nPos) < nEnd) continue;
      VexHtmlOut::StartTag(aOut, "A", "HREF", String(r.aHref.c_str()));
      WriteText(aOut, rText, nPos, nEnd);
      VexHtmlOut::EndTag(aOut, "A");
      nPos = nEnd;
    }
  }
  Put("\r\n</BODY>\r\n</HTML>\r\n");
  std::string aBytes(aOut.GetEndPos(), '\0');
  aOut.Seek(0);
  aBytes.resize(aOut.Read(aBytes.data(), static_cast<uint32_t>(aBytes.size())));
  return aBytes;
}
