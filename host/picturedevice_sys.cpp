#include "picturedevice.h"
#include "win16.h"

bool PictureDevice::Save(const std::filesystem::path& rPath, std::string& rMessage) {
  // The file name is the host's own (UTF-8 on Linux): it goes to the file system as it is.
  if (!win16::SavePng(aDevice.GetBitmapHandle(), rPath)) {
    rMessage = "cannot write \"" + rPath.string() + "\"";
    return false;
  }
  return true;
}
