// The recorded pictures: icons, bitmaps at their size, scaled, and a part of a bitmap scaled
// into a rectangle. The bitmap values share their native handles with what was drawn.
#pragma once

#include "foundation/bitmap.h"
#include "foundation/icon.h"
#include "output/metaactiontype.h"
#include "point.h"
#include "size.h"

class MetaIconAction : public MetaAction {
 public:
  // The stream does not keep icons: a read one is the standard "none" icon at (0, 0).
  MetaIconAction() : MetaAction(META_ICON_ACTION), maIcon(ICON_STANDARD_COUNT - 1) {}
  MetaIconAction(const Point& rPoint, const Icon& rIcon)
      : MetaAction(META_ICON_ACTION), maPoint(rPoint), maIcon(rIcon) {}
  void Execute(OutputDevice& rDevice) override;

  Point maPoint;
  Icon maIcon;
};

class MetaBmpAction : public MetaAction {
 public:
  MetaBmpAction() : MetaAction(META_BMP_ACTION) {}
  MetaBmpAction(const Point& rPoint, const Bitmap& rBitmap)
      : MetaAction(META_BMP_ACTION), maPoint(rPoint), maBitmap(rBitmap) {}
  void Execute(OutputDevice& rDevice) override;

  Point maPoint;
  Bitmap maBitmap;
};

class MetaBmpScaleAction : public MetaAction {
 public:
  MetaBmpScaleAction() : MetaAction(META_BMPSCALE_ACTION) {}
  MetaBmpScaleAction(const Point& rPoint, const Size& rSize, const Bitmap& rBitmap)
      : MetaAction(META_BMPSCALE_ACTION), maPoint(rPoint), maSize(rSize), maBitmap(rBitmap) {}
  void Execute(OutputDevice& rDevice) override;

  Point maPoint;
  Size maSize;
  Bitmap maBitmap;
};

class MetaBmpScalePartAction : public MetaAction {
 public:
  MetaBmpScalePartAction() : MetaAction(META_BMPSCALEPART_ACTION) {}
  MetaBmpScalePartAction(const Point& rDestPoint, const Size& rDestSize, const Point& rSrcPoint,
                         const Size& rSrcSize, const Bitmap& rBitmap)
      : MetaAction(META_BMPSCALEPART_ACTION),
        maDestPoint(rDestPoint),
        maDestSize(rDestSize),
        maSrcPoint(rSrcPoint),
        maSrcSize(rSrcSize),
        maBitmap(rBitmap) {}
  void Execute(OutputDevice& rDevice) override;

  Point maDestPoint;
  Size maDestSize;
  Point maSrcPoint;
  Size maSrcSize;
  Bitmap maBitmap;
};
