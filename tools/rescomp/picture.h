// Native pictures written as text: a colour table and one row of characters per pixel row,
// built into the Windows resource forms.
//
//   RT_BITMAP (2)        a packed DIB: BITMAPINFOHEADER, RGBQUAD colour table, rows bottom up
//   RT_ICON (3)          an icon image: the header with twice the height, the colour table,
//                        the XOR image and the AND mask (1 bit), each bottom up
//   RT_CURSOR (1)        the hot spot (x, y words), then an icon image of one bit
//   RT_GROUP_ICON (14)   reserved 0, type 1, count, then per image 14 bytes: width, height,
//                        colour count (bytes; 0 for 256), a reserved byte, planes, bits,
//                        size of the image resource, its id
//   RT_GROUP_CURSOR (12) reserved 0, type 2, count, then per image 14 bytes: width, twice
//                        the height, planes, bits (words), size of the image resource, its id
//
// A pixel is a hexadecimal digit, the index of its colour; '.' (icons and cursors only) is
// transparent: the mask keeps the screen there and the image is black, so that nothing is
// inverted (black is added to the table when it has none).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rescomp {

constexpr uint16_t RT_CURSOR = 1;
constexpr uint16_t RT_BITMAP = 2;
constexpr uint16_t RT_ICON = 3;
constexpr uint16_t RT_GROUP_CURSOR = 12;
constexpr uint16_t RT_GROUP_ICON = 14;

struct Picture {
  std::vector<uint32_t> colors;   // 0xRRGGBB
  std::vector<std::string> rows;  // top row first
};

// Empty when the picture is sound; else what is wrong with it. At most 256 colours (2 for a
// cursor), rows of one width, at most 256 pixels each way.
// Adds black for transparent pixels when needed.
std::string CheckPicture(Picture& picture, bool masked, uint16_t maxColors);

std::vector<uint8_t> PackedDib(const Picture& picture);
std::vector<uint8_t> IconImage(const Picture& picture);
std::vector<uint8_t> CursorImage(const Picture& picture, uint16_t hotX, uint16_t hotY);

struct GroupImage {
  uint16_t id = 0;
  Picture picture;
  uint32_t bytes = 0;  // of its image resource
};
std::vector<uint8_t> GroupDirectory(bool cursor, const std::vector<GroupImage>& images);

}  // namespace rescomp
