/*
 * Reads and writes the stream form of a graphic: a bitmap followed by marks that announce its
 * transparency, an animation, or a metafile. ReadGraphicData tries a bitmap first and falls back
 * to a metafile from the same start. What it finds is gathered in a ReadParts, which TakeParts
 * puts into the graphic's data only when the whole read has succeeded. When it fails, the stream
 * goes back to where the read began and carries an error; outside a swap-in the graphic's former
 * picture is gone by then.
 */
#include "output/graphicstream.h"

#include <memory>
#include <new>

#include "foundation/bmpstream.h"
#include "kutils/stream.h"
#include "output/animation.h"
#include "output/graphic.h"
#include "output/metafilestream.h"

namespace {

// The parts a read found, put into the data as one.
struct ReadParts {
  uint16_t nType = GRAPHIC_NONE;
  GraphicBitmap aBitmap;
  // Borrowed from the reader and copied by TakeParts, so it must live until then.
  const GDIMetaFile* pMetaFile = nullptr;
  std::unique_ptr<Animation> pAnimation;
};

// During a swap-in the swap file, link and swapped-out mark stay, as the swap still works with
// them; in other reads they belong to the former picture and go with it.
void TakeParts(GraphicImpl& rData, ReadParts& rParts) {
  if (!rData.bSwappingIn) {
    rData.ReleaseSwapFile();
    rData.ClearPicture();
    rData.aLinkName = String();
    rData.nLinkOffset = 0;
    rData.bSwappedOut = 0;
  }
  if (rParts.pMetaFile)
    rData.aMetaFile = *rParts.pMetaFile;
  else
    rData.aMetaFile.Clear();
  rData.nType = rParts.nType;
  rData.aBitmap = rParts.aBitmap;
  rData.pAnimation = std::move(rParts.pAnimation);
  // The animation's own bitmap replaces the one read ahead of it.
  if (rData.pAnimation) rData.aBitmap = rData.pAnimation->GetBitmap();
  rData.ReleaseNativeData();
  rData.aPrefSize = Size();
  rData.aPrefMapMode = MapMode();
}

// The marks and what they announce, after a BMP; rnAfter becomes the position behind them.
// False with the stream's error when what they announce cannot be read.
bool ReadMarks(Stream& rStream, const Bitmap& rBitmap, GraphicBitmap& rResult, uint32_t& rnAfter) {
  rnAfter = rStream.Tell();
  uint32_t nMark1 = 0, nMark2 = 0;
  rStream >> nMark1 >> nMark2;
  if (rStream.IsEof() || rStream.HasError() || nMark1 != GRAPHIC_MARK1 || nMark2 != GRAPHIC_MARK2) {
    // Missing marks are no error: the bytes belong to what follows, so the position goes back and
    // the bitmap is opaque.
    rStream.Seek(rnAfter);
    rResult = GraphicBitmap(rBitmap);
    return true;
  }
  uint8_t nTransparency = 0;
  rStream >> nTransparency;
  if (rStream.IsEof()) {
    rStream.SetError(ERRCODE_IO_WRONGFORMAT);
    return false;
  }
  if (nTransparency == GRAPHIC_TRANSPARENT_MASK) {
    Bitmap aMask;
    ReadBitmap(rStream, aMask);
    if (rStream.HasError()) return false;
    rResult = GraphicBitmap(rBitmap, aMask);
  } else if (nTransparency == GRAPHIC_TRANSPARENT_COLOR) {
    Color aColor;
    Color::Read(rStream, aColor);
    if (rStream.IsEof()) rStream.SetError(ERRCODE_IO_WRONGFORMAT);
    if (rStream.HasError()) return false;
    rResult = GraphicBitmap(rBitmap, aColor);
  } else {
    // Other values, 0 among them, count as opaque.
    rResult = GraphicBitmap(rBitmap);
  }
  rnAfter = rStream.Tell();
  return true;
}

// Puts the stream back to where the failed read began; an error the stream had before the
// read stays the one it reports.
void Fail(Stream& rStream, uint32_t nStart) {
  if (!rStream.HasError()) rStream.SetError(ERRCODE_IO_WRONGFORMAT);
  rStream.Seek(nStart);
}

}  // namespace

bool ReadGraphicBitmap(Stream& rStream, GraphicBitmap& rBitmap) {
  StreamFormatSaver aFormat(rStream);
  const uint32_t nStart = rStream.Tell();
  Bitmap aBitmap;
  ReadBitmap(rStream, aBitmap);
  uint32_t nAfter = 0;
  GraphicBitmap aResult;
  if (rStream.HasError() || !ReadMarks(rStream, aBitmap, aResult, nAfter)) {
    Fail(rStream, nStart);
    return false;
  }
  // Assigned last, so a failed read leaves the caller's bitmap as it was.
  rBitmap = aResult;
  return true;
}

Stream& WriteGraphicBitmap(Stream& rStream, const GraphicBitmap& rBitmap) {
  StreamFormatSaver aFormat(rStream);
  WriteBitmapFile(rStream, rBitmap.aBitmap, true);
  // Written for opaque bitmaps too, with 0 as the last byte and nothing behind it.
  rStream << GRAPHIC_MARK1 << GRAPHIC_MARK2 << static_cast<uint8_t>(rBitmap.nTransparency);
  if (rBitmap.nTransparency == GRAPHIC_TRANSPARENT_MASK)
    WriteBitmapFile(rStream, rBitmap.aMask, true);
  else if (rBitmap.nTransparency == GRAPHIC_TRANSPARENT_COLOR)
    Color::Write(rStream, rBitmap.aTransparentColor);
  return rStream;
}

Stream& WriteGraphic(Stream& rStream, const Graphic& rGraphic) {
  const GraphicImpl* pData = rGraphic.GetImpl();
  if (!pData) return rStream;
  if (pData->bSwappedOut) {
    rStream.SetError(ERRCODE_IO_WRONGFORMAT);
    return rStream;
  }
  StreamFormatSaver aFormat(rStream);
  switch (pData->nType) {
    case GRAPHIC_BITMAP:
      if (pData->pAnimation && pData->pAnimation->GetFrameCount())
        WriteAnimation(rStream, *pData->pAnimation);
      else
        WriteGraphicBitmap(rStream, pData->aBitmap);
      break;
    case GRAPHIC_GDIMETAFILE:
    case GRAPHIC_WINMETAFILE: WriteMetaFile(rStream, pData->aMetaFile); break;
    // Other kinds write nothing and raise no error.
    default: break;
  }
  return rStream;
}

Stream& ReadGraphicData(Stream& rStream, GraphicImpl& rData) {
  StreamFormatSaver aFormat(rStream);
  const uint32_t nStart = rStream.Tell();
  // ResetError below would forget an earlier error as well. Kept here and set again after the
  // metafile attempt, it makes the read fail.
  const uint32_t nEarlier = rStream.HasError() ? rStream.GetError() : 0;
  if (!rData.bSwappingIn) {
    rData.ReleaseSwapFile();
    rData.ClearPicture();
    rData.aLinkName = String();
    rData.nLinkOffset = 0;
    rData.bSwappedOut = 0;
    rData.nType = GRAPHIC_NONE;
  }
  ReadParts aParts;
  Bitmap aBitmap;
  ReadBitmap(rStream, aBitmap);
  if (rStream.HasError()) {
    // Not a BMP: perhaps a metafile. Only the bitmap's own refusal is forgotten for that.
    rStream.Seek(nStart);
    rStream.ResetError();
    GDIMetaFile aMtf;
    ReadMetaFile(rStream, aMtf);
    if (nEarlier) rStream.SetError(nEarlier);
    if (rStream.HasError()) {
      Fail(rStream, nStart);
      return rStream;
    }
    aParts.nType = GetMetaFileGraphicType(aMtf);
    aParts.pMetaFile = &aMtf;
    // Taken inside this branch, while aMtf still exists.
    TakeParts(rData, aParts);
    return rStream;
  }
  uint32_t nAfter = 0;
  if (!ReadMarks(rStream, aBitmap, aParts.aBitmap, nAfter)) {
    Fail(rStream, nStart);
    return rStream;
  }
  aParts.nType = GRAPHIC_BITMAP;
  rStream.Seek(nAfter);
  uint32_t nMagic1 = 0, nMagic2 = 0;
  rStream >> nMagic1 >> nMagic2;
  const bool bAnimated = !rStream.IsEof() && !rStream.HasError() && nMagic1 == ANIMATION_MAGIC1 &&
                         nMagic2 == ANIMATION_MAGIC2;
  // The magic was only a look ahead: ReadAnimation starts from it, and without an animation the
  // stream stays right behind the bitmap.
  rStream.Seek(nAfter);
  if (bAnimated) {
    aParts.pAnimation.reset(new (std::nothrow) Animation);
    if (!aParts.pAnimation) {
      rStream.SetError(ERRCODE_IO_OUTOFMEMORY);
      Fail(rStream, nStart);
      return rStream;
    }
    ReadAnimation(rStream, *aParts.pAnimation);
    if (rStream.HasError()) {
      Fail(rStream, nStart);
      return rStream;
    }
  }
  TakeParts(rData, aParts);
  return rStream;
}

Stream& ReadGraphic(Stream& rStream, Graphic& rGraphic) {
  // The read changes the data in place, so the data must first be this graphic's own.
  if (!rGraphic.MakeUnique()) {
    rStream.SetError(ERRCODE_IO_OUTOFMEMORY);
    return rStream;
  }
  return ReadGraphicData(rStream, *rGraphic.GetImpl());
}
