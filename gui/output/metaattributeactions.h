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
  explicit MetaPenAction(const Pen& rPen) : MetaAction(kType), aPen(rPen) {}
  void Execute(OutputDevice& rDevice) override;
  void Write(Stream& s) const;
  void Read(MetaBodyReader& r, MetaRecordReadState& rState);
  void Scale(const MetaScaler& s);

  Pen aPen;
};

// The font's character set is written as it is; a read one of a foreign set is replaced by
// the system's, and the texts read after it are converted.
class MetaFontAction : public MetaAction {
 public:
  static constexpr MetaActionType kType = META_FONT_ACTION;
  static constexpr uint32_t kRecordLen = 78;
  MetaFontAction() : MetaAction(kType) {}
  explicit MetaFontAction(const Font& rFont) : MetaAction(kType), aFont(rFont) {}
  void Execute(OutputDevice& rDevice) override;
  void Write(Stream& s) const;
  void Read(MetaBodyReader& r, MetaRecordReadState& rState);
  void Scale(const MetaScaler& s);

  Font aFont;
};

// The background and the fill brush.
template <MetaActionType TYPE>
class MetaBrushOnlyAction : public MetaAction {
 public:
  static constexpr MetaActionType kType = TYPE;
  static constexpr uint32_t kRecordLen = 20;
  MetaBrushOnlyAction() : MetaAction(TYPE) {}
  explicit MetaBrushOnlyAction(const Brush& rBrush) : MetaAction(TYPE), aBrush(rBrush) {}
  void Write(Stream& s) const;
  void Read(MetaBodyReader& r, MetaRecordReadState& rState);

  Brush aBrush;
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
  explicit MetaMapModeAction(const MapMode& rMapMode) : MetaAction(kType), aMapMode(rMapMode) {}
  // Keeps a clipped area at the same device pixels across the change.
  void Execute(OutputDevice& rDevice) override;
  void Write(Stream& s) const;
  void Read(MetaBodyReader& r, MetaRecordReadState& rState);
  void Scale(const MetaScaler& s);

  MapMode aMapMode;
};

class MetaClipRegionAction : public MetaAction {
 public:
  static constexpr MetaActionType kType = META_CLIPREGION_ACTION;
  static constexpr uint32_t kRecordLen = 24;
  // Clipping off.
  MetaClipRegionAction() : MetaAction(kType) {}
  explicit MetaClipRegionAction(const Region& rRegion)
      : MetaAction(kType), aRegion(rRegion), bSetRegion(1) {}
  // The flag alone decides: 0 switches clipping off whatever the region holds.
  void Execute(OutputDevice& rDevice) override;
  void Write(Stream& s) const;
  void Read(MetaBodyReader& r, MetaRecordReadState& rState);
  void Move(int32_t nDX, int32_t nDY);
  void Scale(const MetaScaler& s);

  Region aRegion;
  uint8_t bSetRegion = 0;
};

class MetaRasterOpAction : public MetaAction {
 public:
  static constexpr MetaActionType kType = META_RASTEROP_ACTION;
  static constexpr uint32_t kRecordLen = 6;
  MetaRasterOpAction() : MetaAction(kType) {}
  explicit MetaRasterOpAction(uint16_t nNewRasterOp) : MetaAction(kType), nRasterOp(nNewRasterOp) {}
  void Execute(OutputDevice& rDevice) override;
  void Write(Stream& s) const;
  void Read(MetaBodyReader& r, MetaRecordReadState& rState);

  uint16_t nRasterOp = 0;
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
  MetaMoveClipRegionAction(int32_t nNewDX, int32_t nNewDY)
      : MetaAction(kType), nDX(nNewDX), nDY(nNewDY) {}
  void Execute(OutputDevice& rDevice) override;
  void Write(Stream& s) const;
  void Read(MetaBodyReader& r, MetaRecordReadState& rState);
  void Scale(const MetaScaler& s);

  int32_t nDX = 0;
  int32_t nDY = 0;
};

class MetaIntersectClipRectAction : public MetaRectangleOnlyAction<META_INTERSECTCLIPRECT_ACTION> {
 public:
  using MetaRectangleOnlyAction::MetaRectangleOnlyAction;
  void Execute(OutputDevice& rDevice) override;
};
