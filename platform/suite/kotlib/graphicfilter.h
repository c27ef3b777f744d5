// GraphicFilter: the shared graphic import of the suite's dialogs. It tells a picture's
// format from its first bytes (a BMP file or bitmap array, a placeable Windows metafile, the
// library's own metafile "KNGDI") and reads it with the GUI library's readers, which check
// every length against the stream. What it cannot tell or read is GRFILTER_FORMATERROR.
#pragma once

#include <cstdint>

class Graphic;
class Stream;
class String;

constexpr uint16_t GRFILTER_OK = 0;
constexpr uint16_t GRFILTER_FORMATERROR = 2;

class GraphicFilter {
 public:
  static GraphicFilter& GetShared();

  // From the stream's position: the picture into rGraphic and its format's name ("BMP",
  // "WMF", "KNGDI") into rFormatName; on failure both stay as they were.
  uint16_t Import(Stream& rStream, Graphic& rGraphic, String& rFormatName) const;
};
