// The recorded attribute changes: pen, font, brushes, map mode, clipping, raster op and the
// save stack. Playing one sets the same attribute on the device.
#pragma once

#include <cstdint>

#include "foundation/brush.h"
#include "foundation/font.h"
#include "foundation/mapmode.h"
#include "foundation/pen.h"
#include "foundation/region.h"
#include "output/metaactiontype.h"
#include "rectangle.h"

class MetaPenAction : public MetaAction {
 public:
  MetaPenAction() : MetaAction(META_PEN_ACTION) {}
  explicit MetaPenAction(const Pen& rPen) : MetaAction(META_PEN_ACTION), maPen(rPen) {}
  void Execute(OutputDevice& rDevice) override;

  Pen maPen;
};

class MetaFontAction : public MetaAction {
 public:
  MetaFontAction() : MetaAction(META_FONT_ACTION) {}
  explicit MetaFontAction(const Font& rFont) : MetaAction(META_FONT_ACTION), maFont(rFont) {}
  void Execute(OutputDevice& rDevice) override;

  Font maFont;
};

class MetaBackgroundBrushAction : public MetaAction {
 public:
  MetaBackgroundBrushAction() : MetaAction(META_BACKGROUNDBRUSH_ACTION) {}
  explicit MetaBackgroundBrushAction(const Brush& rBrush)
      : MetaAction(META_BACKGROUNDBRUSH_ACTION), maBrush(rBrush) {}
  void Execute(OutputDevice& rDevice) override;

  Brush maBrush;
};

class MetaFillBrushAction : public MetaAction {
 public:
  MetaFillBrushAction() : MetaAction(META_FILLBRUSH_ACTION) {}
  explicit MetaFillBrushAction(const Brush& rBrush)
      : MetaAction(META_FILLBRUSH_ACTION), maBrush(rBrush) {}
  void Execute(OutputDevice& rDevice) override;

  Brush maBrush;
};

class MetaMapModeAction : public MetaAction {
 public:
  MetaMapModeAction() : MetaAction(META_MAPMODE_ACTION) {}
  explicit MetaMapModeAction(const MapMode& rMapMode)
      : MetaAction(META_MAPMODE_ACTION), maMapMode(rMapMode) {}
  // Keeps a clipped area at the same device pixels across the change.
  void Execute(OutputDevice& rDevice) override;

  MapMode maMapMode;
};

class MetaClipRegionAction : public MetaAction {
 public:
  // Clipping off.
  MetaClipRegionAction() : MetaAction(META_CLIPREGION_ACTION) {}
  explicit MetaClipRegionAction(const Region& rRegion)
      : MetaAction(META_CLIPREGION_ACTION), maRegion(rRegion), mbSetRegion(1) {}
  // The flag alone decides: 0 switches clipping off whatever the region holds.
  void Execute(OutputDevice& rDevice) override;

  Region maRegion;
  uint8_t mbSetRegion = 0;
};

class MetaRasterOpAction : public MetaAction {
 public:
  MetaRasterOpAction() : MetaAction(META_RASTEROP_ACTION) {}
  explicit MetaRasterOpAction(uint16_t nRasterOp)
      : MetaAction(META_RASTEROP_ACTION), mnRasterOp(nRasterOp) {}
  void Execute(OutputDevice& rDevice) override;

  uint16_t mnRasterOp = 0;
};

class MetaPushAction : public MetaAction {
 public:
  MetaPushAction() : MetaAction(META_PUSH_ACTION) {}
  void Execute(OutputDevice& rDevice) override;
};

class MetaPopAction : public MetaAction {
 public:
  MetaPopAction() : MetaAction(META_POP_ACTION) {}
  void Execute(OutputDevice& rDevice) override;
};

class MetaMoveClipRegionAction : public MetaAction {
 public:
  MetaMoveClipRegionAction() : MetaAction(META_MOVECLIPREGION_ACTION) {}
  MetaMoveClipRegionAction(int32_t nDX, int32_t nDY)
      : MetaAction(META_MOVECLIPREGION_ACTION), mnDX(nDX), mnDY(nDY) {}
  void Execute(OutputDevice& rDevice) override;

  int32_t mnDX = 0;
  int32_t mnDY = 0;
};

class MetaIntersectClipRectAction : public MetaAction {
 public:
  MetaIntersectClipRectAction() : MetaAction(META_INTERSECTCLIPRECT_ACTION) {}
  explicit MetaIntersectClipRectAction(const Rectangle& rRect)
      : MetaAction(META_INTERSECTCLIPRECT_ACTION), maRect(rRect) {}
  void Execute(OutputDevice& rDevice) override;

  Rectangle maRect;
};
