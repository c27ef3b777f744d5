#include "renderjob.h"

#include "hostfile.h"
#include "picture.h"
#include "picturedevice.h"

namespace {

std::string SizeText(const Size& r) {
  return std::to_string(r.Width()) + " x " + std::to_string(r.Height()) + " pixels";
}

}  // namespace

// The file is the user's, named with a path of this computer, while the library's own files
// live in the machine's root: the host reads it itself and hands the library its bytes.
bool ReadPictureFile(const std::filesystem::path& rPath, std::vector<uint8_t>& rBytes,
                     std::string& rMessage) {
  std::string aWhy;
  if (ReadHostFile(rPath, RENDER_MAX_INPUT, rBytes, aWhy)) return true;
  rMessage = "cannot read \"" + rPath.string() + "\": " + aWhy;
  return false;
}

bool ReadPicture(const std::filesystem::path& rInput, Picture& rPicture, std::string& rMessage) {
  return rInput.empty() ? rPicture.MakeSample(rMessage) : rPicture.Read(rInput, rMessage);
}

bool DrawPicture(Picture& rPicture, const Size& rSize, PictureDevice& rDevice,
                 std::string& rMessage) {
  if (rSize.Width() < 1 || rSize.Height() < 1 || rSize.Width() > RENDER_MAX_SIDE ||
      rSize.Height() > RENDER_MAX_SIDE) {
    rMessage = "cannot draw " + rPicture.GetName() + " at " + SizeText(rSize) +
               ": each side goes from 1 to " + std::to_string(RENDER_MAX_SIDE);
    return false;
  }
  return rDevice.Prepare(rSize, rMessage) && rPicture.Draw(rDevice, rMessage);
}

bool RunRenderJob(const RenderCommand& rCommand, std::string& rMessage) {
  Picture aPicture;
  if (!ReadPicture(rCommand.aInput, aPicture, rMessage)) return false;
  // The size asked for on the command line, else the picture's own.
  const Size aSize =
      rCommand.nWidth > 0 ? Size(rCommand.nWidth, rCommand.nHeight) : aPicture.GetSizePixel();
  PictureDevice aDevice;
  return DrawPicture(aPicture, aSize, aDevice, rMessage) &&
         aDevice.Save(rCommand.aOutput, rMessage);
}
