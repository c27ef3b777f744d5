// QuilletHtml: the word processor's HTML. Reading goes through libxml2's HTML parser, which
// is told never to touch the network; what it keeps is the text (line by line, blanks run
// together outside PRE), the links and the pictures whose source is a "cid:" part, whose
// bytes the resolver may give. Scripts, styles, frames and objects are dropped unread; no
// other picture is fetched. Writing goes through the HTML library's escaping, each picture
// given its source by the caller.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "quilletcontent.h"

class QuilletHtml {
 public:
  // Fills the picture's type and bytes for its "cid:" source; false leaves it a reference.
  using Resolver = std::function<bool(QuilletPicture& rPicture)>;
  // The source the written document names for picture nIndex.
  using PictureSource = std::function<std::string(size_t nIndex, const QuilletPicture& rPicture)>;

  // False when the bytes are too many or the parser gives no document.
  [[nodiscard]] static bool Read(const char* pData, size_t nLen, QuilletContent& rOut,
                                 const Resolver& rResolve = nullptr);
  static std::string Write(const QuilletContent& rContent, const PictureSource& rSource);
};
