#include "renderjob.h"

#include <cstring>
#include <system_error>

#include "filestream.h"
#include "stream.h"
#include "string.h"

namespace {

constexpr uint8_t kMetaFileMagic[5] = {'K', 'N', 'G', 'D', 'I'};
// The key of a placeable Windows metafile, which the metafile reader takes as well.
constexpr uint8_t kPlaceableMagic[4] = {0xD7, 0xCD, 0xC6, 0x9A};
constexpr uint8_t kBitmapMagic[2] = {'B', 'M'};
// A bitmap array, whose first entry the BMP reader takes.
constexpr uint8_t kBitmapArrayMagic[2] = {'B', 'A'};

std::string Quoted(const std::filesystem::path& rPath) { return "\"" + rPath.string() + "\""; }

// Opens the file for reading through the utility library; its name is the host's, in UTF-8.
bool OpenInput(const std::filesystem::path& rPath, FileStream& rStream, std::string& rMessage) {
  std::error_code aError;
  auto eType = std::filesystem::status(rPath, aError).type();
  if (eType == std::filesystem::file_type::not_found) {
    rMessage = "cannot read " + Quoted(rPath) + ": no such file";
    return false;
  }
  if (eType != std::filesystem::file_type::regular) {
    rMessage = "cannot read " + Quoted(rPath) + ": not a file";
    return false;
  }
  if (!rStream.Open(String(rPath.c_str()), STREAM_READ) || rStream.HasError()) {
    rMessage = "cannot read " + Quoted(rPath) + ": the file cannot be opened";
    return false;
  }
  return true;
}

}  // namespace

PictureKind ClassifyPicture(const uint8_t* pBytes, size_t nCount) {
  if (nCount >= sizeof kMetaFileMagic &&
      std::memcmp(pBytes, kMetaFileMagic, sizeof kMetaFileMagic) == 0)
    return PictureKind::MetaFile;
  if (nCount >= sizeof kPlaceableMagic &&
      std::memcmp(pBytes, kPlaceableMagic, sizeof kPlaceableMagic) == 0)
    return PictureKind::MetaFile;
  if (nCount >= sizeof kBitmapMagic && (std::memcmp(pBytes, kBitmapMagic, sizeof kBitmapMagic) == 0 ||
                                        std::memcmp(pBytes, kBitmapArrayMagic, sizeof kBitmapArrayMagic) == 0))
    return PictureKind::Bitmap;
  return PictureKind::Unknown;
}

bool RunRenderJob(const RenderCommand& rCommand, std::string& rMessage) {
  if (rCommand.aInput.empty()) {
    rMessage = "the embedded sample cannot be drawn yet";
    return false;
  }
  FileStream aStream;
  if (!OpenInput(rCommand.aInput, aStream, rMessage)) return false;
  uint8_t aHead[8] = {};
  uint32_t nHead = aStream.Read(aHead, sizeof aHead);
  aStream.Seek(0);
  switch (ClassifyPicture(aHead, nHead)) {
    case PictureKind::Unknown:
      rMessage = "cannot read " + Quoted(rCommand.aInput) +
                 ": neither a metafile (\"KNGDI\") nor a BMP file";
      return false;
    case PictureKind::MetaFile:
    case PictureKind::Bitmap:
      break;
  }
  rMessage = "pictures cannot be drawn yet";
  return false;
}
