// The device a picture is rendered onto: a virtual device of the picture's size in pixels on
// a white ground, whose bitmap is written out as PNG.
#pragma once

#include <filesystem>
#include <string>

#include "kutils/size.h"
#include "output/virtualdevice.h"

class Bitmap;
class PlainMetaFile;

class PictureDevice {
 public:
  PictureDevice() = default;
  PictureDevice(const PictureDevice&) = delete;
  PictureDevice& operator=(const PictureDevice&) = delete;

  // Sizes the device and fills it white; false with a message when the bitmap cannot be had.
  bool Prepare(const Size& rSizePixel, std::string& rMessage);
  VirtualDevice& GetDevice() { return aDevice; }
  // Draws the bitmap over the whole device, scaled to its size; false when it cannot.
  bool DrawBitmap(const Bitmap& rBitmap);
  // Plays the metafile over the whole device, its bounds stretched to the device's size.
  bool PlayPlainMetaFile(const PlainMetaFile& rMetaFile);
  // Writes the device's bitmap; false with a message when the file cannot be written.
  bool Save(const std::filesystem::path& rPath, std::string& rMessage);

 private:
  VirtualDevice aDevice;
};
