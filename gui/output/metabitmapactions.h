// The recorded pictures: icons, bitmaps at their size, scaled, and a part of a bitmap scaled
// into a rectangle. The bitmap values share their native handles with what was drawn. Write
// and Read as with the shapes (metadrawactions.h); a bitmap kind's bitmap follows its record,
// uncounted in the length: Write puts it, the stream reader reads it into maBitmap.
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
  MetaIconAction() : MetaAction(kType), maIcon(ICON_STANDARD_COUNT - 1) {}
  MetaIconAction(const Point& rPoint, const Icon& rIcon)
      : MetaAction(kType), maPoint(rPoint), maIcon(rIcon) {}
  void Execute(OutputDevice& rDevice) override;
  void Write(Stream& s) const;
  void Read(MetaBodyReader& r, MetaRecordReadState& rState);
  void Move(int32_t nDX, int32_t nDY);
  void Scale(const MetaScaler& s);

  Point maPoint;
  Icon maIcon;
};

class MetaBmpAction : public MetaAction {
 public:
  static constexpr MetaActionType kType = META_BMP_ACTION;
  static constexpr uint32_t kRecordLen = 12;
  MetaBmpAction() : MetaAction(kType) {}
  MetaBmpAction(const Point& rPoint, const Bitmap& rBitmap)
      : MetaAction(kType), maPoint(rPoint), maBitmap(rBitmap) {}
  void Execute(OutputDevice& rDevice) override;
  void Write(Stream& s) const;
  void Read(MetaBodyReader& r, MetaRecordReadState& rState);
  void Move(int32_t nDX, int32_t nDY);
  void Scale(const MetaScaler& s);

  Point maPoint;
  Bitmap maBitmap;
};

class MetaBmpScaleAction : public MetaAction {
 public:
  static constexpr MetaActionType kType = META_BMPSCALE_ACTION;
  static constexpr uint32_t kRecordLen = 20;
  MetaBmpScaleAction() : MetaAction(kType) {}
  MetaBmpScaleAction(const Point& rPoint, const Size& rSize, const Bitmap& rBitmap)
      : MetaAction(kType), maPoint(rPoint), maSize(rSize), maBitmap(rBitmap) {}
  void Execute(OutputDevice& rDevice) override;
  void Write(Stream& s) const;
  void Read(MetaBodyReader& r, MetaRecordReadState& rState);
  void Move(int32_t nDX, int32_t nDY);
  void Scale(const MetaScaler& s);

  Point maPoint;
  Size maSize;
  Bitmap maBitmap;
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
        maDestPoint(rDestPoint),
        maDestSize(rDestSize),
        maSrcPoint(rSrcPoint),
        maSrcSize(rSrcSize),
        maBitmap(rBitmap) {}
  void Execute(OutputDevice& rDevice) override;
  void Write(Stream& s) const;
  void Read(MetaBodyReader& r, MetaRecordReadState& rState);
  void Move(int32_t nDX, int32_t nDY);
  void Scale(const MetaScaler& s);

  Point maDestPoint;
  Size maDestSize;
  Point maSrcPoint;
  Size maSrcSize;
  Bitmap maBitmap;
};
