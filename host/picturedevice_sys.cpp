#include "foundation/bitmap.h"
#include "foundation/system.h"
#include "picturedevice.h"
#include "win16.h"

bool PictureDevice::DrawBitmap(const Bitmap& rBitmap) {
  const Size aSource = rBitmap.GetSizePixel();
  const Size aTarget = aDevice.GetOutputSizePixel();
  // GDI's coordinates are 16-bit.
  constexpr int32_t nMax = 0x7FFF;
  if (aSource.Width() < 1 || aSource.Height() < 1 || aSource.Width() > nMax ||
      aSource.Height() > nMax || !aDevice.AcquireDC())
    return false;
  // A device bitmap of its own, so that the picture's handle stays unselected.
  const win16::HBITMAP hBitmap = System::GetBitmapHandleCopy(rBitmap, false);
  if (!hBitmap) return false;
  const win16::HDC hSource = win16::CreateCompatibleDC(aDevice.GetDC());
  bool bDrawn = false;
  if (hSource) {
    const win16::HGDIOBJ hOld = win16::SelectObject(hSource, hBitmap);
    bDrawn = hOld && win16::StretchBlt(aDevice.GetDC(), 0, 0, static_cast<win16::INT>(aTarget.Width()),
                                       static_cast<win16::INT>(aTarget.Height()), hSource, 0, 0,
                                       static_cast<win16::INT>(aSource.Width()),
                                       static_cast<win16::INT>(aSource.Height()), win16::SRCCOPY);
    if (hOld) win16::SelectObject(hSource, hOld);
    win16::DeleteDC(hSource);
  }
  win16::DeleteObject(hBitmap);
  return bDrawn;
}

bool PictureDevice::Save(const std::filesystem::path& rPath, std::string& rMessage) {
  // The file name is the host's own (UTF-8 on Linux): it goes to the file system as it is.
  if (!win16::SavePng(aDevice.GetBitmapHandle(), rPath)) {
    rMessage = "cannot write \"" + rPath.string() + "\"";
    return false;
  }
  return true;
}
