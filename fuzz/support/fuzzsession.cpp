/*
 * Keeps one module folder and one started host session for the whole process, both made on first
 * use, and builds the devices, pictures and byte copies that targets and seeds work with.
 * KnFuzzSetUp and MakeDevice go through Session, which makes ModuleFolder before itself. A setup
 * step that fails goes to Broken, which prints the reason and aborts.
 */
#include "fuzzsession.h"

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "foundation/bitmap.h"
#include "foundation/bmpstream.h"
#include "foundation/brush.h"
#include "foundation/color.h"
#include "foundation/dibdecode.h"
#include "foundation/dibrecords.h"
#include "fuzzhooks.h"
#include "hostsession.h"
#include "kutils/memorystream.h"
#include "output/virtualdevice.h"
#include "win16.h"

namespace knfuzz {

namespace {

// A folder of the host's temporary folder for the process.
class TempFolder {
 public:
  TempFolder() {
    std::string aPattern = (std::filesystem::temp_directory_path() / "knfuzz-XXXXXX").string();
    // mkdtemp overwrites the six X in place, so the string has to be writable and holds the
    // folder's real name afterwards.
    if (::mkdtemp(aPattern.data()) == nullptr) Broken("no temporary folder can be made");
    aPath = aPattern;
  }
  // The error code form reports a failed removal instead of throwing, since an exception leaving a
  // destructor would end the process.
  ~TempFolder() {
    std::error_code aError;
    std::filesystem::remove_all(aPath, aError);
  }
  // A copy would remove the same folder a second time, while the other object may still be using
  // it.
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& Get() const { return aPath; }

 private:
  std::filesystem::path aPath;
};

win16::MachineConfig FuzzMachine() {
  win16::MachineConfig aConfig;
  aConfig.programName = "KNHOST";
  aConfig.moduleDir = ModuleFolder();
  return aConfig;
}

// The GUI library's own resources (patterns, cursors, bitmaps), which the host finds beside
// its program: the fuzzers run beside them in the build's bin folder.
void CopyOwnResources(const std::filesystem::path& rTo) {
  std::error_code aError;
  const std::filesystem::path aProgram = std::filesystem::read_symlink("/proc/self/exe", aError);
  if (aError || !std::filesystem::copy_file(aProgram.parent_path() / "knguires.res",
                                            rTo / "knguires.res", aError))
    Broken("the library's resources are not beside the program");
}

}  // namespace

const std::filesystem::path& ModuleFolder() {
  // The base makes the folder before this constructor's body runs, so Get() already names it when
  // the resources are copied in.
  struct Folder : TempFolder {
    Folder() { CopyOwnResources(Get()); }
  };
  static const Folder aFolder;
  return aFolder.Get();
}

HostSession& Session() {
  ModuleFolder();  // made first, so that it goes after the session
  static HostSession aSession(FuzzMachine());
  // Only the first call gets in here. The handler is set before Start, so that a fatal exit during
  // the start is reported too.
  if (!aSession.IsStarted()) {
    win16::Machine::Current()->SetFatalExitHandler([](const char* pMessage) {
      std::fprintf(stderr, "the task ended: %s\n", pMessage);
      Broken("an input ended the program");
    });
    if (!aSession.Start()) Broken("the library does not start");
  }
  return aSession;
}

}  // namespace knfuzz

void KnFuzzSetUp() { knfuzz::Session(); }

namespace knfuzz {

std::unique_ptr<VirtualDevice> MakeDevice(const Size& rSize) {
  Session();
  auto pDevice = std::make_unique<VirtualDevice>();
  pDevice->SetBackgroundBrush(Brush(Color(COL_WHITE), BRUSH_SOLID));
  if (!pDevice->SetOutputSizePixel(rSize, true) || !(pDevice->GetOutputSizePixel() == rSize))
    Broken("no device can be had");
  return pDevice;
}

std::vector<uint8_t> BytesOf(const MemoryStream& rStream) {
  // A stream without a buffer gives an empty vector, and no range is formed from a null pointer.
  const uint8_t* p = rStream.GetBuffer();
  return p ? std::vector<uint8_t>(p, p + rStream.GetEnd()) : std::vector<uint8_t>();
}

Bitmap SeedPicture(uint16_t nBits, int32_t nWidth, int32_t nHeight) {
  DibData aData;
  const uint32_t nRow = GetDibRowBytes(nWidth, nBits);
  if (!aData.Create(nWidth, nHeight, nBits, 0, nRow * static_cast<uint32_t>(nHeight))) return {};
  // With a row of 8 bytes, bytes 0 to 3 are 0x11 and byte 4 of the first row is 4 * 37 + 5 = 153;
  // the cast keeps the low byte, so byte 7 turns from 264 into 8.
  for (uint32_t i = 0; i < aData.GetImageSize(); ++i)
    aData.GetBits()[i] = static_cast<uint8_t>(i % nRow < nRow / 2 ? 0x11 : i * 37 + 5);
  DibPalette aPalette;
  if (nBits <= 8 && aPalette.Create(static_cast<uint16_t>(1u << nBits))) {
    // Entries are four bytes with the last one zero: the first is 0, 53, 106, 0, and the second
    // starts with 212.
    for (uint32_t i = 0; i < aPalette.GetByteSize(); ++i)
      aPalette.GetEntries()[i] = static_cast<uint8_t>(i % 4 == 3 ? 0 : i * 53);
  }
  Bitmap aBitmap;
  if (!SetDibData(nBits <= 8 ? &aPalette : nullptr, aData, aBitmap)) return {};
  return aBitmap;
}

void Broken(const char* pWhat) {
  std::fprintf(stderr, "broken: %s\n", pWhat);
  std::abort();
}

}  // namespace knfuzz
