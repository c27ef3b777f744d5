// Kept out of the build until the library has metafiles, the drawing operations and BMP
// reading; names of those interfaces are to be checked against them when they land.
// The drawing half of the render job, for when metafiles, drawing and BMP reading are in the
// library: replaces the tail of RunRenderJob in renderjob.cpp.
#include "foundation/bitmap.h"
#include "foundation/bmpstream.h"
#include "output/gdimetafile.h"
#include "output/metafilestream.h"
#include "picturedevice.h"
#include "samplemetafile.h"

namespace {

bool SizeAllowed(const Size& r) {
  return r.Width() >= 1 && r.Height() >= 1 && r.Width() <= RENDER_MAX_SIDE &&
         r.Height() <= RENDER_MAX_SIDE;
}

// The metafile's preferred size in pixels on the device, or the size asked for.
Size TargetSize(const RenderCommand& rCommand, const Size& rPreferred) {
  if (rCommand.nWidth > 0) return Size(rCommand.nWidth, rCommand.nHeight);
  return rPreferred;
}

bool DrawMetaFile(const RenderCommand& rCommand, const GDIMetaFile& rMtf, std::string& rMessage) {
  PictureDevice aPicture;
  Size aPreferred = aPicture.GetDevice().LogicToPixel(rMtf.GetPrefSize(), rMtf.GetPrefMapMode());
  Size aSize = TargetSize(rCommand, aPreferred);
  if (!SizeAllowed(aSize)) {
    rMessage = "the picture's size (" + std::to_string(aSize.Width()) + " x " +
               std::to_string(aSize.Height()) + " pixels) is not one that can be drawn";
    return false;
  }
  if (!aPicture.Prepare(aSize, rMessage)) return false;
  const_cast<GDIMetaFile&>(rMtf).Play(aPicture.GetDevice(), Point(0, 0), aSize, ACTION_ALL);
  return aPicture.Save(rCommand.aOutput, rMessage);
}

bool DrawBitmap(const RenderCommand& rCommand, const Bitmap& rBitmap, std::string& rMessage) {
  PictureDevice aPicture;
  Size aSize = TargetSize(rCommand, rBitmap.GetSizePixel());
  if (!SizeAllowed(aSize)) { rMessage = "the bitmap is too large to draw"; return false; }
  if (!aPicture.Prepare(aSize, rMessage)) return false;
  aPicture.GetDevice().DrawBitmapScaled(Point(0, 0), aSize, rBitmap);
  return aPicture.Save(rCommand.aOutput, rMessage);
}

}  // namespace

// In RunRenderJob:
//   sample: GDIMetaFile aMtf; if (!RecordSampleMetaFile(aMtf)) fail; return DrawMetaFile(...)
//   MetaFile: ReadMetaFile(aStream, aMtf); aStream.GetError() != 0 -> "cannot read FILE: not a
//             readable metafile"; else DrawMetaFile
//   Bitmap:   ReadBitmap(aStream, aBmp); error or aBmp.IsEmpty() -> "cannot read FILE: not a
//             readable BMP file"; else DrawBitmap
