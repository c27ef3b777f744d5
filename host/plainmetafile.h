// A plain Windows metafile (one without the placeable header) as the render and print jobs
// take it: its bytes made a metafile of the machine, and the bounds of its drawing, which
// give it the size that such a file does not say.
//
// The bounds are the window the metafile sets for itself (SetWindowOrg, SetWindowExt), when it
// sets one before it draws; otherwise the box, in its logical units, of everything its records
// draw: lines, shapes, polygons, pixels, blits and text, text measured in the font the
// metafile has selected when it draws it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "win16.h"

class PlainMetaFile {
 public:
  PlainMetaFile() = default;
  ~PlainMetaFile();
  PlainMetaFile(const PlainMetaFile&) = delete;
  PlainMetaFile& operator=(const PlainMetaFile&) = delete;

  // Whether the bytes begin as a plain Windows metafile does: the header's type (memory or
  // disk), its size (9 words) and a version of Windows 3.
  static bool Looks(const uint8_t* pBytes, size_t nCount);

  // Makes the metafile of the bytes and finds its bounds; false with the reason when they do
  // not hold a whole metafile or it draws nothing.
  bool Read(const std::vector<uint8_t>& rBytes, std::string& rWhy);

  // The bounds: their corner and their extent in the metafile's logical units, the extent
  // negative along an axis that runs the other way.
  const win16::RECT& GetBounds() const { return aBounds; }
  int32_t GetWidth() const;
  int32_t GetHeight() const;

  // Plays the metafile onto the DC, its bounds over (0, 0) to (nWidth, nHeight) of the DC's
  // device units; the DC's state is as it was afterwards.
  bool Play(win16::HDC hDC, int32_t nWidth, int32_t nHeight) const;

 private:
  win16::HMETAFILE hMetaFile = 0;
  win16::RECT aBounds{};  // left, top and the extent as right, bottom
};
