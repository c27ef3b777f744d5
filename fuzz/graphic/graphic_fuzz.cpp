// The graphic readers: the first byte chooses the graphic stream, the native form, or the
// native form left in a file and swapped in; the rest is read, drawn and written back.
// Invariants: a refused input leaves the graphic empty and the stream where it began; what is
// read draws, and writes what reads back and writes the same bytes again.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "foundation/brush.h"
#include "hostsession.h"
#include "kutils/memorystream.h"
#include "output/animation.h"
#include "output/graphic.h"
#include "output/graphicstream.h"
#include "output/virtualdevice.h"
#include "win16.h"

namespace {

[[noreturn]] void Broken(const char* pWhat) {
  std::fprintf(stderr, "broken: %s\n", pWhat);
  std::abort();
}

void Session() {
  static win16::MachineConfig aConfig;
  static HostSession aSession(aConfig);
  if (!aSession.IsStarted() && !aSession.Start()) Broken("the library does not start");
}

enum Mode : uint8_t { kStream, kNative, kLinked, kModes };

// Pictures larger than this are read but not drawn: drawing them costs memory, not coverage.
constexpr int32_t kLargestDrawn = 256;

std::vector<uint8_t> BytesOf(const MemoryStream& r) {
  return std::vector<uint8_t>(r.GetBuffer(), r.GetBuffer() + r.GetEnd());
}

bool IsLarge(const Size& r) {
  return std::abs(int64_t{r.Width()}) > kLargestDrawn ||
         std::abs(int64_t{r.Height()}) > kLargestDrawn;
}

void DrawAll(const Graphic& rGraphic) {
  // A metafile's bitmap is drawn at its preferred size: that is looked at first.
  if (IsLarge(rGraphic.GetPrefSize())) return;
  const GraphicBitmap aBitmap = rGraphic.GetGraphicBitmap();
  if (IsLarge(aBitmap.aPixelSize) || IsLarge(aBitmap.aBitmap.GetSizePixel())) return;
  if (const Animation* p = rGraphic.GetAnimation()) {
    const Size aArea = p->GetDisplaySize();
    if (aArea.Width() > kLargestDrawn || aArea.Height() > kLargestDrawn) return;
  }
  VirtualDevice aDevice;
  aDevice.SetBackgroundBrush(Brush(Color(COL_YELLOW), BRUSH_SOLID));
  if (!aDevice.SetOutputSizePixel(Size(24, 16))) Broken("no device can be had");
  rGraphic.Draw(aDevice, Point(1, 1));
  rGraphic.DrawScaled(aDevice, Point(2, 0), Size(9, 7));
  rGraphic.DrawScaled(aDevice, Point(20, 15), Size(-9, -7));
  Graphic aCopy(rGraphic);
  (void)aCopy.StartAnimation(aDevice, Point(0, 0));
}

// The graphic's form; false when it may not be written: a bitmap that was read empty (a BMP
// the reader could not decode) has no stream form.
bool Write(const Graphic& rGraphic, bool bNative, std::vector<uint8_t>& rBytes) {
  MemoryStream aStream;
  const bool bWritten = bNative ? rGraphic.WriteNative(aStream, false)
                                : (WriteGraphic(aStream, rGraphic), !aStream.HasError());
  if (!bWritten && aStream.GetError() == ERRCODE_IO_NOPICTURE) return false;
  if (!bWritten) Broken("a graphic that was read cannot be written");
  rBytes = BytesOf(aStream);
  return true;
}

std::vector<uint8_t> Written(const Graphic& rGraphic, bool bNative) {
  std::vector<uint8_t> aBytes;
  if (!Write(rGraphic, bNative, aBytes)) Broken("a graphic read back cannot be written");
  return aBytes;
}

Graphic ReadBack(const std::vector<uint8_t>& rBytes, bool bNative) {
  MemoryStream aStream(rBytes.data(), static_cast<uint32_t>(rBytes.size()));
  Graphic aGraphic;
  if (bNative ? !aGraphic.ReadNative(aStream, false) : ReadGraphic(aStream, aGraphic).HasError())
    Broken("a written graphic does not read");
  return aGraphic;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  Session();
  if (nSize == 0) return 0;
  const uint8_t nMode = pData[0] % kModes;
  MemoryStream aStream(pData + 1, static_cast<uint32_t>(nSize - 1));
  Graphic aGraphic;
  bool bRead;
  if (nMode == kStream) {
    ReadGraphic(aStream, aGraphic);
    bRead = !aStream.HasError();
  } else {
    bRead = aGraphic.ReadNative(aStream, nMode == kLinked);
    // The placeholder has nothing to leave in a file.
    if (bRead && nMode == kLinked && aGraphic.GetGraphicType() != GRAPHIC_DEFAULT) {
      if (!aGraphic.IsSwappedOut()) Broken("a linked read kept the picture");
      bRead = aGraphic.SwapIn();
      if (!aGraphic.GetSwapFileName().IsEmpty()) Broken("a swap file outlived its swap in");
      if (!bRead && aGraphic.GetGraphicType() != GRAPHIC_NONE) Broken("a failed swap in kept data");
    }
  }
  if (!bRead) {
    if (nMode != kLinked && aStream.Tell() != 0) Broken("a refused stream was not put back");
    if (aGraphic.GetGraphicType() != GRAPHIC_NONE) Broken("a refused stream left a graphic");
    return 0;
  }
  DrawAll(aGraphic);
  const GraphicType eType = aGraphic.GetGraphicType();
  if (eType == GRAPHIC_NONE || eType == GRAPHIC_DEFAULT) return 0;
  // The form is checked once it has been through the writer: a reader may widen a BMP's colour
  // table, the writer then keeps it.
  const bool bNative = !aGraphic.IsSupported();
  std::vector<uint8_t> aFirst;
  if (!Write(aGraphic, bNative, aFirst)) return 0;
  const std::vector<uint8_t> aSecond = Written(ReadBack(aFirst, bNative), bNative);
  if (Written(ReadBack(aSecond, bNative), bNative) != aSecond)
    Broken("a graphic read back writes other bytes");
  return 0;
}
