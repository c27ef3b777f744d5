#include "picturedevice.h"
#include "plainmetafile.h"
#include "win16.h"

bool PictureDevice::PlayPlainMetaFile(const PlainMetaFile& rMetaFile) {
  if (!aDevice.HasDC() && !aDevice.AcquireDC()) return false;
  const Size aSize = aDevice.GetOutputSizePixel();
  return rMetaFile.Play(aDevice.GetDC(), aSize.Width(), aSize.Height());
}

bool PictureDevice::Save(const std::filesystem::path& rPath, std::string& rMessage) {
  // The file name is the host's own (UTF-8 on Linux): it goes to the file system as it is.
  if (!win16::SavePng(aDevice.GetBitmapHandle(), rPath)) {
    rMessage = "cannot write \"" + rPath.string() + "\"";
    return false;
  }
  return true;
}
