// The recorded pictures: icons, bitmaps at their size, scaled, and a part of a bitmap scaled
// into a rectangle. The bitmap values share their native handles with what was drawn. Write
// and Read as with the shapes (metadrawactions.h); a bitmap kind's bitmap follows its record,
// uncounted in the length: Write puts it, the stream reader reads it into aBitmap.
#pragma once

#include "foundation/bitmap.h"
#include "foundation/icon.h"
#include "kutils/point.h"
#include "kutils/size.h"
#include "output/metaactiontype.h"

class MetaIconAction : public MetaAction {
 public:
  static constexpr MetaActionType kType = META_ICON_ACTION;
  static constexpr uint32_t kRecordLen = 12;
  // The stream does not keep icons: a read one is the standard "none" icon at (0, 0).
  MetaIconAction() : MetaAction(kType), aIcon(ICON_STANDARD_COUNT - 1) {}
  MetaIconAction(const Point& rPoint, const Icon& rIcon)
      : MetaAction(kType), aPoint(rPoint), aIcon(rIcon) {}
  void Execute(OutputDevice& rDevice) override;
  void Write(Stream& s) const;
  void Read(MetaBodyReader& r, MetaRecordReadState& rState);
  void Move(int32_t nDX, int32_t nDY);
  void Scale(const MetaScaler& s);

  Point aPoint;
  Icon aIcon;
};

class MetaBmpAction : public MetaAction {
 public:
  static constexpr MetaActionType kType = META_BMP_ACTION;
  static constexpr uint32_t kRecordLen = 12;
  MetaBmpAction() : MetaAction(kType) {}
  MetaBmpAction(const Point& rPoint, const Bitmap& rBitmap)
      : MetaAction(kType), aPoint(rPoint), aBitmap(rBitmap) {}
  void Execute(OutputDevice& rDevice) override;
  void Write(Stream& s) const;
  void Read(MetaBodyReader& r, MetaRecordReadState& rState);
  void Move(int32_t nDX, int32_t nDY);
  void Scale(const MetaScaler& s);

  Point aPoint;
  Bitmap aBitmap;
};

class MetaBmpScaleAction : public MetaAction {
 public:
  static constexpr MetaActionType kType = META_BMPSCALE_ACTION;
  static constexpr uint32_t kRecordLen = 20;
  MetaBmpScaleAction() : MetaAction(kType) {}
  MetaBmpScaleAction(const Point& rPoint, const Size& rSize, const Bitmap& rBitmap)
      : MetaAction(kType), aPoint(rPoint), aSize(rSize), aBitmap(rBitmap) {}
  void Execute(OutputDevice& rDevice) override;
  void Write(Stream& s) const;
  void Read(MetaBodyReader& r, MetaRecordReadState& rState);
  void Move(int32_t nDX, int32_t nDY);
  void Scale(const MetaScaler& s);

  Point aPoint;
  Size aSize;
  Bitmap aBitmap;
};

// Only the destination moves and scales: the source is in the bitmap's pixels.
class MetaBmpScalePartAction : public MetaAction {
 public:
  static constexpr MetaActionType kType = META_BMPSCALEPART_ACTION;
  static constexpr uint32_t kRecordLen = 36;
  MetaBmpScalePartAction() : MetaAction(kType) {}
  MetaBmpScalePartAction(const Point& rDestPoint, const Size& rDestSize, const Point& rSrcPoint,
                         const Size& rSrcSize, const Bitmap& rBitmap)
      : MetaAction(kType),
        aDestPoint(rDestPoint),
        aDestSize(rDestSize),
        aSrcPoint(rSrcPoint),
        aSrcSize(rSrcSize),
        aBitmap(rBitmap) {}
  void Execute(OutputDevice& rDevice) override;
  void Write(Stream& s) const;
  void Read(MetaBodyReader& r, MetaRecordReadState& rState);
  void Move(int32_t nDX, int32_t nDY);
  void Scale(const MetaScaler& s);

  Point aDestPoint;
  Size aDestSize;
  Point aSrcPoint;
  Size aSrcSize;
  Bitmap aBitmap;
};
