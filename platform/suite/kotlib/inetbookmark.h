// InetBookmark: an Internet bookmark, a URL with its title, as it travels in a drag: one record
// of the registered format "KN-INETBOOKMARK" holding the URL, a zero byte, the title and a zero
// byte. A record that lacks either zero byte, or whose URL is empty, holds no bookmark.
#pragma once

#include <cstdint>
#include <string>

#include "kutils/string.h"

class InetBookmark {
 public:
  InetBookmark() = default;
  InetBookmark(const String& rNewUrl, const String& rNewTitle) : aUrl(rNewUrl), aTitle(rNewTitle) {}

  const String& GetUrl() const { return aUrl; }
  const String& GetTitle() const { return aTitle; }

  // The drag format's id (registered on first use).
  static uint32_t GetFormat();
  // Adds the bookmark's record to the drag server's current item.
  [[nodiscard]] bool CopyDragServer() const;
  // Reads the bookmark of a dragged item; false, with the bookmark as it was, when it has none.
  [[nodiscard]] bool PasteDragServer(uint16_t nItem);
  // The record's bytes, and reading them back (false for bytes that hold no bookmark).
  std::string ToBytes() const;
  [[nodiscard]] bool FromBytes(const uint8_t* pData, uint32_t nLen);

 private:
  String aUrl;
  String aTitle;
};
