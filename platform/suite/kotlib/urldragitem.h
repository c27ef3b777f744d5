// UrlDragItem: a URL with its title as a drag item, under the format "KOT-URLITEM" (registered
// by name through the clipboard's table, so every module gets the same id): the URL, the
// character 9, the title, and a zero byte. Reading checks the item's length and takes the text
// up to its zero; an item without the format, or without the tab, is none.
#pragma once

#include <cstdint>

#include "kutils/string.h"

class UrlDragItem {
 public:
  static uint32_t GetFormat();
  // Adds the record to the drag server's current item; false when it refuses it.
  static bool Add(const String& rUrl, const String& rTitle);
  static bool Read(uint16_t nItem, String& rUrl, String& rTitle);
  // The text of a format of the item as the drag server holds it (at most 65534 characters,
  // ending at its first zero); false when the item has no such record.
  static bool ReadText(uint16_t nItem, uint32_t nFormat, String& rText);
};
