// The resource source language:
//
//   # a comment (also // to the end of the line)
//   define NAME NUMBER
//   resource TYPE ID { ITEM... }     a resource of the library's format
//   native TYPE ID { ITEM... }       raw bytes under a type and id, no header
//   bitmap ID { PICTURE }            a native bitmap (RT_BITMAP)
//   icon ID { image ID { PICTURE }... }
//                                    a native icon group (RT_GROUP_ICON) and its images
//                                    (RT_ICON)
//   cursor ID { image ID X Y { PICTURE }... }
//                                    a native cursor group (RT_GROUP_CURSOR) and its images
//                                    (RT_CURSOR) with their hot spots; two colours at most
//
//   ITEM:  word N...       16-bit values (-32768 to 65535)
//          long N...       32-bit values, high word first
//          string "T"...   zero-terminated, padded to an even size
//          bytes N...      single bytes
//          embed TYPE ID { ITEM... }   a complete resource inside the own data
//          child TYPE ID { ITEM... }   a child resource after the own data
//
//   PICTURE: colors N...          the colour table, 0xRRGGBB each (up to 256)
//            rows "T"...          the pixel rows, top first: a hexadecimal digit per pixel,
//                                 the index of its colour; '.' transparent (icons, cursors)
//
// Numbers are decimal or 0x hexadecimal, with an optional minus, or a defined NAME. Strings
// take \" \\ \n \r \t and \xHH; their bytes are code page 1252 as they stand in the source.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rescomp {

// The resource container of the source; false with "LINE: message" in error.
bool Compile(std::string_view source, std::vector<uint8_t>& container, std::string& error);

}  // namespace rescomp
