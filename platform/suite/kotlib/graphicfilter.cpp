/*
 * Recognises a picture by comparing its first bytes with a small table, then hands the stream to
 * the bitmap or metafile reader. The reader fills a local object, and the caller's graphic and
 * format name are assigned only after it has succeeded. On failure the stream goes back to where
 * it began, with its error cleared.
 */
#include "kotlib/graphicfilter.h"

#include <cstring>

#include "foundation/bitmap.h"
#include "foundation/bmpstream.h"
#include "kutils/stream.h"
#include "kutils/string.h"
#include "output/gdimetafile.h"
#include "output/graphic.h"
#include "output/metafilestream.h"

namespace {

struct Format {
  const char* pName;
  uint8_t aMagic[5];
  uint8_t nMagicLen;
  bool bBitmap;
};
// The placeable metafile's key is read by the metafile reader as well.
constexpr Format kFormats[] = {
    {"BMP", {'B', 'M'}, 2, true},
    {"BMP", {'B', 'A'}, 2, true},
    {"WMF", {0xD7, 0xCD, 0xC6, 0x9A}, 4, false},
    {"KNGDI", {'K', 'N', 'G', 'D', 'I'}, 5, false},
};

}  // namespace

GraphicFilter& GraphicFilter::GetShared() {
  static GraphicFilter aFilter;
  return aFilter;
}

uint16_t GraphicFilter::Import(Stream& rStream, Graphic& rGraphic, String& rFormatName) const {
  const uint32_t nStart = rStream.Tell();
  uint8_t aHead[5] = {};
  const uint32_t nRead = rStream.Read(aHead, sizeof aHead);
  rStream.Seek(nStart);
  // The probe asks for five bytes, which a shorter stream cannot give; clearing its state lets the
  // checks below see only the reader's own errors.
  rStream.ResetError();
  for (const Format& r : kFormats) {
    if (nRead < r.nMagicLen || std::memcmp(aHead, r.aMagic, r.nMagicLen) != 0) continue;
    if (r.bBitmap) {
      Bitmap aBitmap;
      ReadBitmap(rStream, aBitmap);
      if (rStream.HasError() || aBitmap.IsEmpty()) break;
      rGraphic = Graphic(aBitmap);
    } else {
      GDIMetaFile aMtf;
      ReadMetaFile(rStream, aMtf);
      if (rStream.HasError()) break;
      rGraphic = Graphic(aMtf);
    }
    rFormatName = String(r.pName);
    return GRFILTER_OK;
  }
  rStream.Seek(nStart);
  rStream.ResetError();
  return GRFILTER_FORMATERROR;
}
