// The library's readers of outside Windows metafiles: the bytes are read as a metafile stream
// (which takes placeable files), and whatever native metafile that gives is played, imported
// as actions and exported again. Invariants: a failed read leaves an error on the stream, and
// an import always starts with its three defaults.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "hostsession.h"
#include "kutils/memorystream.h"
#include "output/gdimetafile.h"
#include "output/metafilestream.h"
#include "output/virtualdevice.h"
#include "output/windowsmetafile.h"
#include "win16.h"

namespace {

void Check(bool bCondition) {
  if (!bCondition) std::abort();
}

struct Library {
  HostSession aSession{win16::MachineConfig{}};
  Library() { Check(aSession.Start()); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  static Library aLibrary;
  MemoryStream aStream(pData, static_cast<uint32_t>(nSize));
  GDIMetaFile aMtf;
  ReadMetaFile(aStream, aMtf);
  if (aStream.HasError()) {
    Check(aStream.Tell() == 0);
    return 0;
  }
  if (!HasMetaFileHandle(aMtf)) return 0;
  {
    VirtualDevice aDev;
    if (aDev.SetOutputSizePixel(Size(16, 16))) aMtf.Play(aDev, Point(0, 0), Size(16, 16));
  }
  GDIMetaFile aImported(aMtf);
  ImportMetaFileHandle(aImported);
  Check(!HasMetaFileHandle(aImported) && aImported.GetActionCount() >= 3);
  if (const uint16_t hAgain = ExportWindowsMetaFile(aImported, WMF_MM_ANISOTROPIC))
    DeleteNativeMetaFileHandle(hAgain);
  return 0;
}
