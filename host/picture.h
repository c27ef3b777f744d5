// A picture as the render and print jobs take it: the embedded sample, or a file of this
// computer holding a metafile (a "KNGDI" stream or a placeable Windows metafile), a plain
// Windows metafile or a BMP file, told apart by its first bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "foundation/bitmap.h"
#include "kutils/size.h"
#include "output/gdimetafile.h"

class PictureDevice;
class PlainMetaFile;

enum class PictureKind { Unknown, MetaFile, PlainMetaFile, Bitmap };

// What the first bytes of a file say it holds.
PictureKind ClassifyPicture(const uint8_t* pBytes, size_t nCount);

class Picture {
 public:
  Picture();
  ~Picture();
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  // Records the embedded sample; false with a message for the user.
  bool MakeSample(std::string& rMessage);
  // Reads the file whole; false with a message for the user naming it and saying why.
  bool Read(const std::filesystem::path& rPath, std::string& rMessage);

  // "the sample", or the file's name in quotes, for messages.
  const std::string& GetName() const { return aName; }
  // The size it has on the screen, in pixels: a metafile's preferred size, a BMP's pixels, the
  // drawing bounds of a plain Windows metafile.
  Size GetSizePixel() const;
  // Draws it over the whole device, stretched to the device's size; false with a message.
  bool Draw(PictureDevice& rDevice, std::string& rMessage);

 private:
  PictureKind eKind = PictureKind::Unknown;
  std::string aName;
  GDIMetaFile aMtf;
  Bitmap aBitmap;
  std::unique_ptr<PlainMetaFile> pPlain;
};
