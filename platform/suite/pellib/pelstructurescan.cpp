/*
 * Walks the message line by line with a stack of open levels, one for each multipart and each
 * embedded message. A boundary line cuts the stack back and starts a part's header; the empty line
 * that ends a header may push a level, depending on the Content-Type collected from it. Body lines
 * are passed over unless they match an open boundary. The limits are tested as the scan goes, so
 * it stops at the first one exceeded.
 */
#include "pelstructurescan.h"

#include "pelheadervalue.h"
#include "pellimits.h"

namespace {

using pel::StartsNoCase;
using pel::Trim;

struct Level {
  std::string aBoundary;  // empty: an embedded message, which ends with its parent's part
};

// The line from nPos without its line end; nNext is where the next one starts.
std::string_view LineAt(std::string_view a, size_t nPos, size_t& nNext) {
  const size_t nEnd = a.find('\n', nPos);
  // A last line without LF sends nNext to the end of the text, which ends the caller's loop.
  nNext = nEnd == std::string_view::npos ? a.size() : nEnd + 1;
  std::string_view aLine =
      a.substr(nPos, (nEnd == std::string_view::npos ? a.size() : nEnd) - nPos);
  if (!aLine.empty() && aLine.back() == '\r') aLine.remove_suffix(1);
  return aLine;
}

// What a header block says of the entity: a boundary to open, an embedded message, or none.
enum class Content { Leaf, Multipart, Message };

Content ContentOf(std::string_view aContentType, std::string& rBoundary) {
  const std::string_view a = Trim(aContentType);
  if (StartsNoCase(a, "multipart/")) {
    rBoundary = PelStructureScan::ParameterOf(a, "boundary");
    // Without a boundary there is nothing to look for, so such a multipart opens no level and its
    // content is passed over as body text.
    return rBoundary.empty() ? Content::Leaf : Content::Multipart;
  }
  if (StartsNoCase(a, "message/rfc822") || StartsNoCase(a, "message/news") ||
      StartsNoCase(a, "message/global"))
    return Content::Message;
  return Content::Leaf;
}

// The level whose boundary the line is ("--boundary" or "--boundary--"), counted from the
// bottom; -1 for none.
int BoundaryLevel(const std::vector<Level>& rLevels, std::string_view aLine, bool& rClose) {
  if (aLine.size() < 2 || aLine[0] != '-' || aLine[1] != '-') return -1;
  const std::string_view aRest = aLine.substr(2);
  // Innermost level first. A match at the start of the line is enough, so blanks after the
  // boundary do no harm.
  for (size_t i = rLevels.size(); i-- > 0;) {
    const std::string& rB = rLevels[i].aBoundary;
    if (rB.empty() || aRest.size() < rB.size() || aRest.compare(0, rB.size(), rB) != 0) continue;
    // With boundary "b", "--b--" leaves "b--", whose 3 characters are 1 + 2, so it closes; "--b"
    // opens the next part.
    rClose = aRest.size() >= rB.size() + 2 && aRest.compare(rB.size(), 2, "--") == 0;
    return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

std::string PelStructureScan::ParameterOf(std::string_view aHeaderValue, std::string_view aName) {
  size_t nPos = aHeaderValue.find(';');
  while (nPos != std::string_view::npos) {
    std::string_view aRest = Trim(aHeaderValue.substr(nPos + 1));
    const size_t nEq = aRest.find('=');
    // For "multipart/mixed; charset=x; boundary=b" the first pass sees the name "charset", moves
    // to the next ';' and there finds "boundary".
    if (nEq != std::string_view::npos && pel::EqualsNoCase(Trim(aRest.substr(0, nEq)), aName)) {
      std::string_view aValue = Trim(aRest.substr(nEq + 1));
      if (!aValue.empty() && aValue.front() == '"') {
        const size_t nClose = aValue.find('"', 1);
        // Without a closing quote the value runs to the end of the text.
        return std::string(
            aValue.substr(1, (nClose == std::string_view::npos ? aValue.size() : nClose) - 1));
      }
      const size_t nEnd = aValue.find_first_of("; \t");
      return std::string(aValue.substr(0, nEnd));
    }
    nPos = aHeaderValue.find(';', nPos + 1);
  }
  return std::string();
}

PelStatus PelStructureScan::Check(std::string_view aMessage) {
  std::vector<Level> aLevels;
  size_t nPos = 0;
  bool bHeader = true;
  uint32_t nFields = 0;
  size_t nHeaderStart = 0;
  std::string aContentType;
  bool bInContentType = false;
  while (nPos < aMessage.size()) {
    size_t nNext = 0;
    const std::string_view aLine = LineAt(aMessage, nPos, nNext);
    bool bClose = false;
    const int nLevel = BoundaryLevel(aLevels, aLine, bClose);
    // Tested before the header state, so a boundary also ends a header that has no empty line.
    // With nLevel 0, "--b" keeps one level for its next part and "--b--" keeps none.
    if (nLevel >= 0) {
      // A boundary closes every part opened inside its multipart.
      aLevels.resize(static_cast<size_t>(nLevel) + (bClose ? 0 : 1));
      // What follows a closing boundary is no header, so its lines count neither as fields nor
      // towards the header size.
      bHeader = !bClose;
      nFields = 0;
      nHeaderStart = nNext;
      aContentType.clear();
      bInContentType = false;
    } else if (bHeader) {
      // Measured at each line, its line end included, so one huge line is refused as well as many
      // short ones.
      if (nNext - nHeaderStart > PEL_MAX_HEADER) return PelStatus::HeaderTooLarge;
      if (aLine.empty()) {
        bHeader = false;
        std::string aBoundary;
        switch (ContentOf(aContentType, aBoundary)) {
          case Content::Leaf: break;
          case Content::Multipart: aLevels.push_back({aBoundary}); break;
          case Content::Message:
            // The body is the embedded message's header.
            aLevels.push_back({std::string()});
            // The level just pushed has no boundary of its own; it goes when a boundary of a level
            // below it comes.
            bHeader = true;
            nFields = 0;
            nHeaderStart = nNext;
            break;
        }
        aContentType.clear();
        bInContentType = false;
        // Embedded messages count as levels just as multiparts do.
        if (aLevels.size() > PEL_MAX_DEPTH) return PelStatus::TooDeep;
      } else if (aLine[0] == ' ' || aLine[0] == '\t') {
        // A folded boundary parameter is found this way: "multipart/mixed;" and " boundary=b" join
        // into one value.
        if (bInContentType) aContentType.append(aLine);
      } else {
        // Continuation lines do not get here, so a folded field counts once.
        if (++nFields > PEL_MAX_FIELDS) return PelStatus::TooManyFields;
        bInContentType = StartsNoCase(aLine, "content-type:");
        // The first Content-Type counts, as it does for GMime.
        if (bInContentType && !aContentType.empty()) bInContentType = false;
        // 13 is the length of "content-type:".
        if (bInContentType) aContentType.assign(aLine.substr(13));
      }
    }
    nPos = nNext;
  }
  return PelStatus::Ok;
}
