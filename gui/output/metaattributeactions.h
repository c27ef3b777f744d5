// The recorded attribute changes: pen, font, brushes, map mode, clipping, raster op and the
// save stack. Playing one sets the same attribute on the device. Write and Read as with the
// shapes (metadrawactions.h); attributes move only where they hold a position.
#pragma once

#include <cstdint>

#include "foundation/brush.h"
#include "foundation/font.h"
#include "foundation/mapmode.h"
#include "foundation/pen.h"
#include "foundation/region.h"
#include "kutils/rectangle.h"
#include "output/metaactiontype.h"
#include "output/metadrawactions.h"

class MetaPenAction : public MetaAction {
 public:
  static constexpr MetaActionType kType = META_PEN_ACTION;
  static constexpr uint32_t kRecordLen = 16;
  MetaPenAction() : MetaAction(kType) {}
  explicit MetaPenAction(const Pen& rPen) : MetaAction(kType), maPen(rPen) {}
  void Execute(OutputDevice& rDevice) override;
  void Write(Stream& s) const;
  void Read(MetaBodyReader& r, MetaRecordReadState& rState);
  void Scale(const MetaScaler& s);

  Pen maPen;
};

// The font's character set is written as it is; a read one of a foreign set is replaced by
// the system's, and the texts read after it are converted.
class MetaFontAction : public MetaAction {
 public:
  static constexpr MetaActionType kType = META_FONT_ACTION;
  static constexpr uint32_t kRecordLen = 78;
  MetaFontAction() : MetaAction(kType) {}
  explicit MetaFontAction(const Font& rFont) : MetaAction(kType), maFont(rFont) {}
  void Execute(OutputDevice& rDevice) override;
  void Write(Stream& s) const;
  void Read(MetaBodyReader& r, MetaRecordReadState& rState);
  void Scale(const MetaScaler& s);

  Font maFont;
};

// The background and the fill brush.
template <MetaActionType TYPE>
class MetaBrushOnlyAction : public MetaAction {
 public:
  static constexpr MetaActionType kType = TYPE;
  static constexpr uint32_t kRecordLen = 20;
  MetaBrushOnlyAction() : MetaAction(TYPE) {}
  explicit MetaBrushOnlyAction(const Brush& rBrush) : MetaAction(TYPE), maBrush(rBrush) {}
  void Write(Stream& s) const;
  void Read(MetaBodyReader& r, MetaRecordReadState& rState);

  Brush maBrush;
};

class MetaBackgroundBrushAction : public MetaBrushOnlyAction<META_BACKGROUNDBRUSH_ACTION> {
 public:
  using MetaBrushOnlyAction::MetaBrushOnlyAction;
  void Execute(OutputDevice& rDevice) override;
};

class MetaFillBrushAction : public MetaBrushOnlyAction<META_FILLBRUSH_ACTION> {
 public:
  using MetaBrushOnlyAction::MetaBrushOnlyAction;
  void Execute(OutputDevice& rDevice) override;
};

class MetaMapModeAction : public MetaAction {
 public:
  static constexpr MetaActionType kType = META_MAPMODE_ACTION;
  static constexpr uint32_t kRecordLen = 30;
  MetaMapModeAction() : MetaAction(kType) {}
  explicit MetaMapModeAction(const MapMode& rMapMode) : MetaAction(kType), maMapMode(rMapMode) {}
  // Keeps a clipped area at the same device pixels across the change.
  void Execute(OutputDevice& rDevice) override;
  void Write(Stream& s) const;
  void Read(MetaBodyReader& r, MetaRecordReadState& rState);
  void Scale(const MetaScaler& s);

  MapMode maMapMode;
};

class MetaClipRegionAction : public MetaAction {
 public:
  static constexpr MetaActionType kType = META_CLIPREGION_ACTION;
  static constexpr uint32_t kRecordLen = 24;
  // Clipping off.
  MetaClipRegionAction() : MetaAction(kType) {}
  explicit MetaClipRegionAction(const Region& rRegion)
      : MetaAction(kType), maRegion(rRegion), mbSetRegion(1) {}
  // The flag alone decides: 0 switches clipping off whatever the region holds.
  void Execute(OutputDevice& rDevice) override;
  void Write(Stream& s) const;
  void Read(MetaBodyReader& r, MetaRecordReadState& rState);
  void Move(int32_t nDX, int32_t nDY);
  void Scale(const MetaScaler& s);

  Region maRegion;
  uint8_t mbSetRegion = 0;
};

class MetaRasterOpAction : public MetaAction {
 public:
  static constexpr MetaActionType kType = META_RASTEROP_ACTION;
  static constexpr uint32_t kRecordLen = 6;
  MetaRasterOpAction() : MetaAction(kType) {}
  explicit MetaRasterOpAction(uint16_t nRasterOp) : MetaAction(kType), mnRasterOp(nRasterOp) {}
  void Execute(OutputDevice& rDevice) override;
  void Write(Stream& s) const;
  void Read(MetaBodyReader& r, MetaRecordReadState& rState);

  uint16_t mnRasterOp = 0;
};

// Push and pop: a record of its length alone.
template <MetaActionType TYPE>
class MetaEmptyAction : public MetaAction {
 public:
  static constexpr MetaActionType kType = TYPE;
  static constexpr uint32_t kRecordLen = 4;
  MetaEmptyAction() : MetaAction(TYPE) {}
  void Write(Stream& s) const;
  void Read(MetaBodyReader&, MetaRecordReadState&) {}
};

class MetaPushAction : public MetaEmptyAction<META_PUSH_ACTION> {
 public:
  void Execute(OutputDevice& rDevice) override;
};

class MetaPopAction : public MetaEmptyAction<META_POP_ACTION> {
 public:
  void Execute(OutputDevice& rDevice) override;
};

// Moves the clip by a distance: scaled with the picture, never moved.
class MetaMoveClipRegionAction : public MetaAction {
 public:
  static constexpr MetaActionType kType = META_MOVECLIPREGION_ACTION;
  static constexpr uint32_t kRecordLen = 12;
  MetaMoveClipRegionAction() : MetaAction(kType) {}
  MetaMoveClipRegionAction(int32_t nDX, int32_t nDY) : MetaAction(kType), mnDX(nDX), mnDY(nDY) {}
  void Execute(OutputDevice& rDevice) override;
  void Write(Stream& s) const;
  void Read(MetaBodyReader& r, MetaRecordReadState& rState);
  void Scale(const MetaScaler& s);

  int32_t mnDX = 0;
  int32_t mnDY = 0;
};

class MetaIntersectClipRectAction : public MetaRectangleOnlyAction<META_INTERSECTCLIPRECT_ACTION> {
 public:
  using MetaRectangleOnlyAction::MetaRectangleOnlyAction;
  void Execute(OutputDevice& rDevice) override;
};
