// The machine that the Windows metafile target and its seeds run on, made on first use and
// kept for the process, and the small bitmap that metafiles are played onto.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzzdevice.h"
#include "win16.h"

namespace wmf {

inline win16::Machine& Machine() {
  static win16::Machine aMachine{win16::MachineConfig{}};
  return aMachine;
}

// A memory DC with a white bitmap of the fuzz device's size selected.
class Picture {
 public:
  Picture() {
    using namespace win16;
    hDC = CreateCompatibleDC(0);
    const HDC hScreen = GetDC(0);
    hBitmap = CreateCompatibleBitmap(hScreen, knfuzz::kDeviceWidth, knfuzz::kDeviceHeight);
    ReleaseDC(0, hScreen);
    hOld = SelectObject(hDC, hBitmap);
    PatBlt(hDC, 0, 0, knfuzz::kDeviceWidth, knfuzz::kDeviceHeight, WHITENESS);
  }
  ~Picture() {
    win16::SelectObject(hDC, hOld);
    win16::DeleteObject(hBitmap);
    win16::DeleteDC(hDC);
  }
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;
  win16::HDC Get() const { return hDC; }

 private:
  win16::HDC hDC = 0;
  win16::HBITMAP hBitmap = 0;
  win16::HGDIOBJ hOld = 0;
};

// The bytes of a metafile, which stays one.
inline std::vector<uint8_t> BytesOf(win16::HMETAFILE hMetaFile) {
  using namespace win16;
  std::vector<uint8_t> aBytes;
  const HGLOBAL hBits = GetMetaFileBits(hMetaFile);
  if (hBits == 0) return aBytes;
  if (const void* p = GlobalLock(hBits)) {
    aBytes.resize(GlobalSize(hBits));
    std::memcpy(aBytes.data(), p, aBytes.size());
    GlobalUnlock(hBits);
  }
  SetMetaFileBits(hBits);
  return aBytes;
}

}  // namespace wmf
