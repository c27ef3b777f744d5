// The metafile stream reader, as the host's render job calls it: a "KNGDI" stream is read,
// played onto a small device scaled to its size and as recorded (the play recorded once
// more and that recording played again), moved and scaled and played, and written back.
// Invariants: a refused stream leaves the metafile empty and the stream at its start; playing
// a recording of a play paints what the play painted; what is written reads back and writes
// the same records again, and the same bytes from the second writing on.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzzsession.h"
#include "kutils/memorystream.h"
#include "output/gdimetafile.h"
#include "output/metafilestream.h"
#include "output/virtualdevice.h"
#include "win16.h"

namespace {

std::vector<uint8_t> Written(const GDIMetaFile& rMtf) {
  MemoryStream aStream;
  WriteMetaFile(aStream, rMtf);
  if (aStream.HasError()) knfuzz::Broken("a metafile that was read cannot be written");
  return knfuzz::BytesOf(aStream);
}

GDIMetaFile ReadBack(const std::vector<uint8_t>& rBytes) {
  MemoryStream aStream(rBytes.data(), static_cast<uint32_t>(rBytes.size()));
  GDIMetaFile aMtf;
  ReadMetaFile(aStream, aMtf);
  if (aStream.HasError()) knfuzz::Broken("a written metafile does not read");
  return aMtf;
}

std::vector<uint8_t> Pixels(VirtualDevice& rDevice) {
  const Size aSize = rDevice.GetOutputSizePixel();
  std::vector<uint8_t> aBits(static_cast<size_t>(aSize.Width() * aSize.Height() * 4));
  win16::GetBitmapBits(rDevice.GetBitmapHandle(), static_cast<win16::LONG>(aBits.size()),
                       aBits.data());
  return aBits;
}

// A small number from the input, for the offsets and scales.
uint32_t Mix(const uint8_t* pData, size_t nSize) {
  uint32_t n = 2166136261u;
  for (size_t i = 0; i < nSize; ++i) n = (n ^ pData[i]) * 16777619u;
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  knfuzz::Session();
  MemoryStream aStream(pData, static_cast<uint32_t>(nSize));
  GDIMetaFile aMtf;
  ReadMetaFile(aStream, aMtf);
  if (aStream.HasError()) {
    if (aMtf.GetActionCount() != 0 || aStream.Tell() != 0)
      knfuzz::Broken("a refused stream left something behind");
    return 0;
  }

  auto pDevice = knfuzz::MakeDevice();
  aMtf.Play(*pDevice, Point(0, 0), pDevice->GetOutputSizePixel());

  auto pPlayed = knfuzz::MakeDevice();
  GDIMetaFile aRecording;
  aRecording.Record(*pPlayed);
  aMtf.Play(*pPlayed);
  aRecording.Stop();
  auto pReplayed = knfuzz::MakeDevice();
  aRecording.Play(*pReplayed);
  if (Pixels(*pPlayed) != Pixels(*pReplayed))
    knfuzz::Broken("the recording of a play paints other pixels");

  const uint32_t nMix = Mix(pData, nSize);
  GDIMetaFile aMoved(aMtf);
  aMoved.Move(static_cast<int32_t>(nMix % 97) - 48, static_cast<int32_t>(nMix / 97 % 89) - 44);
  aMoved.Scale(Fraction(static_cast<int32_t>(nMix >> 20 & 7) + 1, 3),
               Fraction(static_cast<int32_t>(nMix >> 24 & 7) + 1, 5));
  aMoved.Play(*pDevice);

  // A text record ends with the character after the part it draws, which the reader does not
  // keep: written again, that byte is 0. So the first writing and the second agree in length,
  // and from the second on the writing is a fixed point.
  const std::vector<uint8_t> aFirst = Written(aMtf);
  const std::vector<uint8_t> aSecond = Written(ReadBack(aFirst));
  if (aSecond.size() != aFirst.size()) knfuzz::Broken("a metafile read back writes other records");
  if (Written(ReadBack(aSecond)) != aSecond)
    knfuzz::Broken("a metafile read back writes other bytes");
  Written(aRecording);
  return 0;
}
