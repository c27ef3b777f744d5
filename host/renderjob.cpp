#include "renderjob.h"

#include <cstring>
#include <system_error>
#include <vector>

#include "foundation/bitmap.h"
#include "foundation/bmpstream.h"
#include "hostfile.h"
#include "kutils/filestream.h"
#include "kutils/memorystream.h"
#include "kutils/stream.h"
#include "kutils/string.h"
#include "output/gdimetafile.h"
#include "output/metafilestream.h"
#include "picturedevice.h"
#include "samplemetafile.h"

namespace {

constexpr uint8_t kMetaFileMagic[5] = {'K', 'N', 'G', 'D', 'I'};
// The key of a placeable Windows metafile, which the metafile reader takes as well.
constexpr uint8_t kPlaceableMagic[4] = {0xD7, 0xCD, 0xC6, 0x9A};
constexpr uint8_t kBitmapMagic[2] = {'B', 'M'};
// A bitmap array, whose first entry the BMP reader takes.
constexpr uint8_t kBitmapArrayMagic[2] = {'B', 'A'};

std::string Quoted(const std::filesystem::path& rPath) { return "\"" + rPath.string() + "\""; }

}  // namespace

// The file is the user's, named with a path of this computer, while the library's own files
// live in the machine's root: the host reads it itself and hands the library its bytes.
bool ReadPictureFile(const std::filesystem::path& rPath, std::vector<uint8_t>& rBytes,
                     std::string& rMessage) {
  std::string aWhy;
  if (ReadHostFile(rPath, RENDER_MAX_INPUT, rBytes, aWhy)) return true;
  rMessage = "cannot read " + Quoted(rPath) + ": " + aWhy;
  return false;
}

namespace {

bool SizeAllowed(const Size& r) {
  return r.Width() >= 1 && r.Height() >= 1 && r.Width() <= RENDER_MAX_SIDE &&
         r.Height() <= RENDER_MAX_SIDE;
}

std::string SizeText(const Size& r) {
  return std::to_string(r.Width()) + " x " + std::to_string(r.Height()) + " pixels";
}

// The size asked for on the command line, else the picture's own.
Size TargetSize(const RenderCommand& rCommand, const Size& rPreferred) {
  if (rCommand.nWidth > 0) return Size(rCommand.nWidth, rCommand.nHeight);
  return rPreferred;
}

bool PrepareTarget(const RenderCommand& rCommand, PictureDevice& rPicture, const Size& rSize,
                   std::string& rMessage) {
  if (!SizeAllowed(rSize)) {
    const std::string aWhat =
        rCommand.aInput.empty() ? std::string("the sample") : Quoted(rCommand.aInput);
    rMessage = "cannot draw " + aWhat + " at " + SizeText(rSize) + ": each side goes from 1 to " +
               std::to_string(RENDER_MAX_SIDE);
    return false;
  }
  return rPicture.Prepare(rSize, rMessage);
}

bool RenderBitmap(const RenderCommand& rCommand, Stream& rStream, std::string& rMessage) {
  Bitmap aBitmap;
  ReadBitmap(rStream, aBitmap);
  if (rStream.HasError() || aBitmap.IsEmpty()) {
    rMessage = "cannot read " + Quoted(rCommand.aInput) + ": not a readable BMP file";
    return false;
  }
  PictureDevice aPicture;
  if (!PrepareTarget(rCommand, aPicture, TargetSize(rCommand, aBitmap.GetSizePixel()), rMessage))
    return false;
  if (!aPicture.DrawBitmap(aBitmap)) {
    rMessage = "the bitmap of " + Quoted(rCommand.aInput) + " (" +
               SizeText(aBitmap.GetSizePixel()) + ") cannot be drawn";
    return false;
  }
  return aPicture.Save(rCommand.aOutput, rMessage);
}

// Plays the metafile over the whole device: at its preferred size, or scaled to the size
// asked for.
bool RenderMetaFile(const RenderCommand& rCommand, GDIMetaFile& rMtf, std::string& rMessage) {
  PictureDevice aPicture;
  const Size aPreferred =
      aPicture.GetDevice().LogicToPixel(rMtf.GetPrefSize(), rMtf.GetPrefMapMode());
  const Size aSize = TargetSize(rCommand, aPreferred);
  if (!PrepareTarget(rCommand, aPicture, aSize, rMessage)) return false;
  rMtf.Play(aPicture.GetDevice(), Point(0, 0), aSize, ACTION_ALL);
  return aPicture.Save(rCommand.aOutput, rMessage);
}

bool RenderMetaFileStream(const RenderCommand& rCommand, Stream& rStream, std::string& rMessage) {
  GDIMetaFile aMtf;
  ReadMetaFile(rStream, aMtf);
  if (rStream.HasError()) {
    rMessage = "cannot read " + Quoted(rCommand.aInput) + ": not a readable metafile";
    return false;
  }
  return RenderMetaFile(rCommand, aMtf, rMessage);
}

}  // namespace

PictureKind ClassifyPicture(const uint8_t* pBytes, size_t nCount) {
  if (nCount >= sizeof kMetaFileMagic &&
      std::memcmp(pBytes, kMetaFileMagic, sizeof kMetaFileMagic) == 0)
    return PictureKind::MetaFile;
  if (nCount >= sizeof kPlaceableMagic &&
      std::memcmp(pBytes, kPlaceableMagic, sizeof kPlaceableMagic) == 0)
    return PictureKind::MetaFile;
  if (nCount >= sizeof kBitmapMagic &&
      (std::memcmp(pBytes, kBitmapMagic, sizeof kBitmapMagic) == 0 ||
       std::memcmp(pBytes, kBitmapArrayMagic, sizeof kBitmapArrayMagic) == 0))
    return PictureKind::Bitmap;
  return PictureKind::Unknown;
}

bool RunRenderJob(const RenderCommand& rCommand, std::string& rMessage) {
  if (rCommand.aInput.empty()) {
    GDIMetaFile aSample;
    if (!RecordSampleMetaFile(aSample)) {
      rMessage = "the embedded sample could not be recorded";
      return false;
    }
    return RenderMetaFile(rCommand, aSample, rMessage);
  }
  std::vector<uint8_t> aBytes;
  if (!ReadPictureFile(rCommand.aInput, aBytes, rMessage)) return false;
  MemoryStream aStream(aBytes.data(), static_cast<uint32_t>(aBytes.size()));
  uint8_t aHead[8] = {};
  uint32_t nHead = aStream.Read(aHead, sizeof aHead);
  aStream.Seek(0);
  switch (ClassifyPicture(aHead, nHead)) {
    case PictureKind::Unknown:
      rMessage = "cannot read " + Quoted(rCommand.aInput) +
                 ": neither a metafile (\"KNGDI\" or a placeable Windows metafile) nor a BMP "
                 "file";
      return false;
    case PictureKind::MetaFile: return RenderMetaFileStream(rCommand, aStream, rMessage);
    case PictureKind::Bitmap: return RenderBitmap(rCommand, aStream, rMessage);
  }
  return false;
}
