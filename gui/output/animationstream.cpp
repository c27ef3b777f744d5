// The animation stream, behind the bitmap form of the graphic stream.
#include <algorithm>

#include "kutils/stream.h"
#include "output/animation.h"
#include "output/graphicstream.h"

namespace {

// Writer and reader share this count of 32-bit filler fields; changing it would make streams
// already written unreadable.
constexpr uint32_t kReservedFields = 3;

}  // namespace

Stream& WriteAnimation(Stream& rStream, const Animation& rAnimation) {
  const uint32_t nCount = rAnimation.GetFrameCount();
  if (!nCount) return rStream;
  StreamFormatSaver aFormat(rStream);
  const GraphicBitmap& rOwn = rAnimation.GetBitmap();
  // The reader accepts a plain bitmap graphic before the magic, so an empty still bitmap is
  // replaced by the first frame's.
  WriteGraphicBitmap(rStream, rOwn.aBitmap.IsEmpty() ? rAnimation.GetFrame(0)->aBitmap : rOwn);
  rStream << ANIMATION_MAGIC1 << ANIMATION_MAGIC2;
  for (uint32_t n = 0; n < nCount && !rStream.HasError(); ++n) {
    const AnimationFrame& rFrame = *rAnimation.GetFrame(n);
    WriteGraphicBitmap(rStream, rFrame.aBitmap);
    rStream.WritePair(rFrame.aPosition.X(), rFrame.aPosition.Y());
    rStream.WritePair(rFrame.aSize.Width(), rFrame.aSize.Height());
    rStream.WritePair(rFrame.aFullSize.Width(), rFrame.aFullSize.Height());
    // The wait time has only 16 bits in the stream and saturates: 70000 is written as 65535.
    rStream << static_cast<uint16_t>(std::min<uint32_t>(rFrame.nWaitTime, 0xFFFF))
            << rFrame.nDisposal << rFrame.bUserFlag << rFrame.nLoopCount;
    for (uint32_t i = 0; i < kReservedFields; ++i) rStream << uint32_t{0};
    rStream << String();
    // Each frame carries the number of frames after it: three frames write 2, 1 and 0. A count cut
    // to 65535 does no harm, because the reader tests only for 0.
    const uint32_t nLeft = nCount - 1 - n;
    rStream << static_cast<uint16_t>(std::min<uint32_t>(nLeft, 0xFFFF));
  }
  return rStream;
}

namespace {

// One frame; false with the stream's error when it cannot be read whole.
bool ReadFrame(Stream& rStream, AnimationFrame& rFrame, uint16_t& rnLeft) {
  if (!ReadGraphicBitmap(rStream, rFrame.aBitmap)) return false;
  int32_t nX = 0, nY = 0, nWidth = 0, nHeight = 0, nFullWidth = 0, nFullHeight = 0;
  rStream.ReadPair(nX, nY).ReadPair(nWidth, nHeight).ReadPair(nFullWidth, nFullHeight);
  uint16_t nWait = 0;
  uint32_t nLoop = 0, nReserved = 0;
  rStream >> nWait >> rFrame.nDisposal >> rFrame.bUserFlag >> nLoop;
  for (uint32_t i = 0; i < kReservedFields; ++i) rStream >> nReserved;
  String aName;
  rStream >> aName >> rnLeft;
  // Running into the end of the stream becomes an error here, so that the caller discards a frame
  // that was cut short.
  if (rStream.IsEof()) rStream.SetError(ERRCODE_IO_WRONGFORMAT);
  if (rStream.HasError()) return false;
  rFrame.aPosition = Point(nX, nY);
  rFrame.aSize = Size(nWidth, nHeight);
  rFrame.aFullSize = Size(nFullWidth, nFullHeight);
  rFrame.nWaitTime = nWait;
  // Older writers kept the count in 16 bits.
  rFrame.nLoopCount = nLoop & 0xFFFF;
  return true;
}

// Reads on past both numbers whatever the answer; on false the caller must seek back itself.
bool AtMagic(Stream& rStream) {
  uint32_t nMagic1 = 0, nMagic2 = 0;
  rStream >> nMagic1 >> nMagic2;
  return !rStream.IsEof() && !rStream.HasError() && nMagic1 == ANIMATION_MAGIC1 &&
         nMagic2 == ANIMATION_MAGIC2;
}

}  // namespace

Stream& ReadAnimation(Stream& rStream, Animation& rAnimation) {
  rAnimation.Clear();
  StreamFormatSaver aFormat(rStream);
  const uint32_t nStart = rStream.Tell();
  if (!AtMagic(rStream)) {
    rStream.Seek(nStart);
    GraphicBitmap aBitmap;
    if (!ReadGraphicBitmap(rStream, aBitmap)) return rStream;
    rAnimation.aBitmap = aBitmap;
    const uint32_t nAfter = rStream.Tell();
    // A graphic without the magic is a still picture: the bitmap is kept, there are no frames, and
    // the stream is left just behind the graphic.
    if (!AtMagic(rStream)) {
      rStream.Seek(nAfter);
      return rStream;
    }
  }
  for (uint32_t n = 0;; ++n) {
    AnimationFrame aFrame;
    uint16_t nLeft = 0;
    if (!ReadFrame(rStream, aFrame, nLeft)) break;
    // Clear has ended any playback, so a refusal here means that memory ran out. The first frame
    // inserted also replaces the still bitmap read above.
    if (!rAnimation.Insert(aFrame)) {
      rStream.SetError(ERRCODE_IO_OUTOFMEMORY);
      break;
    }
    // Insert does not touch the animation's own loop count, so it is taken from the first frame
    // here.
    if (n == 0) rAnimation.nLoopCount = aFrame.nLoopCount;
    if (nLeft == 0) break;
  }
  if (rStream.HasError()) {
    // A cut or broken stream gives no half an animation.
    rAnimation.Clear();
    // The position returns to where reading began, while the error stays set for the caller.
    rStream.Seek(nStart);
  }
  return rStream;
}
