/*
 * Loads a picture of one of several formats and then gives its pixel size or draws it over a whole
 * device. Read picks the kind from the first bytes, and that kind decides which member is filled:
 * aMtf, aBitmap or pPlain. GetSizePixel and Draw switch on the same kind and use that member
 * alone, so they need a Read or MakeSample that returned true before them. Without one, the size
 * is 0 x 0 and Draw fails with a message.
 */
#include "picture.h"

#include <cstring>
#include <vector>

#include "foundation/bmpstream.h"
#include "kutils/memorystream.h"
#include "output/metafilestream.h"
#include "output/metascaler.h"
#include "output/virtualdevice.h"
#include "picturedevice.h"
#include "plainmetafile.h"
#include "rendercommand.h"
#include "renderjob.h"
#include "samplemetafile.h"

namespace {

constexpr uint8_t kMetaFileMagic[5] = {'K', 'N', 'G', 'D', 'I'};
// The key of a placeable Windows metafile, which the metafile reader takes as well.
constexpr uint8_t kPlaceableMagic[4] = {0xD7, 0xCD, 0xC6, 0x9A};
constexpr uint8_t kBitmapMagic[2] = {'B', 'M'};
// A bitmap array, whose first entry the BMP reader takes.
constexpr uint8_t kBitmapArrayMagic[2] = {'B', 'A'};

// The length is tested first, so that a file shorter than the magic is not read past its end.
bool Begins(const uint8_t* pBytes, size_t nCount, const uint8_t* pMagic, size_t nMagic) {
  return nCount >= nMagic && std::memcmp(pBytes, pMagic, nMagic) == 0;
}

}  // namespace

// No two of these tests can match the same file, as the first byte differs: 'K', 0xD7, 'B', or the
// low byte of a plain metafile's type, 1 or 2.
PictureKind ClassifyPicture(const uint8_t* pBytes, size_t nCount) {
  if (Begins(pBytes, nCount, kMetaFileMagic, sizeof kMetaFileMagic) ||
      Begins(pBytes, nCount, kPlaceableMagic, sizeof kPlaceableMagic))
    return PictureKind::MetaFile;
  if (Begins(pBytes, nCount, kBitmapMagic, sizeof kBitmapMagic) ||
      Begins(pBytes, nCount, kBitmapArrayMagic, sizeof kBitmapArrayMagic))
    return PictureKind::Bitmap;
  if (PlainMetaFile::Looks(pBytes, nCount)) return PictureKind::PlainMetaFile;
  return PictureKind::Unknown;
}

Picture::Picture() = default;
Picture::~Picture() = default;

bool Picture::MakeSample(std::string& rMessage) {
  aName = "the sample";
  if (!RecordSampleMetaFile(aMtf)) {
    rMessage = "the embedded sample could not be recorded";
    return false;
  }
  eKind = PictureKind::MetaFile;
  return true;
}

bool Picture::Read(const std::filesystem::path& rPath, std::string& rMessage) {
  aName = "\"" + rPath.string() + "\"";
  std::vector<uint8_t> aBytes;
  if (!ReadPictureFile(rPath, aBytes, rMessage)) return false;
  const std::string aCannot = "cannot read " + aName + ": ";
  if (aBytes.empty()) {
    rMessage = aCannot + "empty file";
    return false;
  }
  MemoryStream aStream(aBytes.data(), static_cast<uint32_t>(aBytes.size()));
  eKind = ClassifyPicture(aBytes.data(), aBytes.size());
  switch (eKind) {
    case PictureKind::Unknown:
      rMessage = aCannot +
                 "neither a metafile (\"KNGDI\", a placeable or a plain Windows metafile) nor a "
                 "BMP file";
      return false;
    case PictureKind::MetaFile:
      ReadMetaFile(aStream, aMtf);
      if (aStream.HasError()) {
        rMessage = aCannot + "not a readable metafile";
        return false;
      }
      return true;
    case PictureKind::Bitmap:
      ReadBitmap(aStream, aBitmap);
      // An empty bitmap counts as a failure even when the stream reports no error, since Draw
      // would have nothing to scale.
      if (aStream.HasError() || aBitmap.IsEmpty()) {
        rMessage = aCannot + "not a readable BMP file";
        return false;
      }
      return true;
    case PictureKind::PlainMetaFile: {
      pPlain = std::make_unique<PlainMetaFile>();
      std::string aWhy;
      if (!pPlain->Read(aBytes, aWhy)) {
        rMessage = aCannot + aWhy;
        return false;
      }
      return true;
    }
  }
  return false;
}

Size Picture::GetSizePixel() const {
  switch (eKind) {
    case PictureKind::MetaFile: {
      // The preferred size is in the metafile's own map mode; the device is here only to turn it
      // into pixels.
      VirtualDevice aReference;
      return aReference.LogicToPixel(aMtf.GetPrefSize(), aMtf.GetPrefMapMode());
    }
    case PictureKind::Bitmap: return aBitmap.GetSizePixel();
    case PictureKind::PlainMetaFile: return Size(pPlain->GetWidth(), pPlain->GetHeight());
    case PictureKind::Unknown: break;
  }
  return Size(0, 0);
}

bool Picture::Draw(PictureDevice& rDevice, std::string& rMessage) {
  const Size aSize = rDevice.GetDevice().GetOutputSizePixel();
  switch (eKind) {
    case PictureKind::MetaFile: {
      // A metafile that sets map modes of its own does not follow the scale of a play into a
      // rectangle; its coordinates are scaled instead, on a copy that shares its actions.
      const Size aOwn = GetSizePixel();
      GDIMetaFile aScaled(aMtf);
      // A side of 0 would become the denominator of a fraction. For a picture of 200 x 100 pixels
      // on a device of 400 x 300, aX is 2 and aY is 3.
      if (aOwn.Width() > 0 && aOwn.Height() > 0 && !(aOwn == aSize)) {
        const Fraction aX(aSize.Width(), aOwn.Width()), aY(aSize.Height(), aOwn.Height());
        aScaled.Scale(aX, aY);
        // The preferred size is scaled from aMtf's by the same factors, so that it matches the
        // scaled coordinates and Play has no further stretch to apply.
        aScaled.SetPrefSize(Size(MetaScaler::Signed(aMtf.GetPrefSize().Width(), aX),
                                 MetaScaler::Signed(aMtf.GetPrefSize().Height(), aY)));
      }
      aScaled.Play(rDevice.GetDevice(), Point(0, 0), aSize, ACTION_ALL);
      return true;
    }
    case PictureKind::Bitmap:
      if (!rDevice.DrawBitmap(aBitmap)) {
        rMessage = "the bitmap of " + aName + " cannot be drawn";
        return false;
      }
      return true;
    case PictureKind::PlainMetaFile:
      if (!rDevice.PlayPlainMetaFile(*pPlain)) {
        rMessage = aName + " cannot be played";
        return false;
      }
      return true;
    case PictureKind::Unknown: break;
  }
  // Reached only for PictureKind::Unknown; the other cases have returned.
  rMessage = "no picture to draw";
  return false;
}
