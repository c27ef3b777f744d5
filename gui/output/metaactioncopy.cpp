// Copies of actions by kind, for the metafile's copy on write.
#include <new>

#include "output/gdimetafile.h"
#include "output/metaattributeactions.h"
#include "output/metabitmapactions.h"
#include "output/metadrawactions.h"
#include "output/metametafileaction.h"
#include "output/metatextactions.h"

namespace {

// The cast is unchecked: T must be the class that belongs to the action's type number, which the
// switch below has to guarantee. T's copy constructor does the work, and null means there was no
// memory.
template <class T>
MetaAction* Copy(const MetaAction& r) {
  return new (std::nothrow) T(static_cast<const T&>(r));
}

}  // namespace

// Picks the concrete class from the type number, since a copy through the base class would lose
// the derived members. The caller gets an action of its own or null.
MetaAction* CopyMetaAction(const MetaAction& r) {
  switch (r.GetType()) {
    case META_PIXEL_ACTION: return Copy<MetaPixelAction>(r);
    case META_POINT_ACTION: return Copy<MetaPointAction>(r);
    case META_LINE_ACTION: return Copy<MetaLineAction>(r);
    case META_RECT_ACTION: return Copy<MetaRectAction>(r);
    case META_ELLIPSE_ACTION: return Copy<MetaEllipseAction>(r);
    case META_ARC_ACTION: return Copy<MetaArcAction>(r);
    case META_PIE_ACTION: return Copy<MetaPieAction>(r);
    case META_INVERTRECT_ACTION: return Copy<MetaInvertRectAction>(r);
    case META_HIGHLIGHTRECT_ACTION: return Copy<MetaHighlightRectAction>(r);
    case META_POLYLINE_ACTION: return Copy<MetaPolyLineAction>(r);
    case META_POLYGON_ACTION: return Copy<MetaPolygonAction>(r);
    case META_POLYPOLYGON_ACTION: return Copy<MetaPolyPolygonAction>(r);
    case META_TEXT_ACTION: return Copy<MetaTextAction>(r);
    // This class makes its copy through its own Clone, as it owns more than its members and a
    // plain copy constructor call would not report missing memory for that part.
    case META_TEXTARRAY_ACTION:
      return MetaTextArrayAction::Clone(static_cast<const MetaTextArrayAction&>(r));
    case META_STRETCHTEXT_ACTION: return Copy<MetaStretchTextAction>(r);
    case META_ICON_ACTION: return Copy<MetaIconAction>(r);
    case META_BMP_ACTION: return Copy<MetaBmpAction>(r);
    case META_BMPSCALE_ACTION: return Copy<MetaBmpScaleAction>(r);
    case META_PEN_ACTION: return Copy<MetaPenAction>(r);
    case META_FONT_ACTION: return Copy<MetaFontAction>(r);
    case META_BACKGROUNDBRUSH_ACTION: return Copy<MetaBackgroundBrushAction>(r);
    case META_FILLBRUSH_ACTION: return Copy<MetaFillBrushAction>(r);
    case META_MAPMODE_ACTION: return Copy<MetaMapModeAction>(r);
    case META_CLIPREGION_ACTION: return Copy<MetaClipRegionAction>(r);
    case META_RASTEROP_ACTION: return Copy<MetaRasterOpAction>(r);
    case META_PUSH_ACTION: return Copy<MetaPushAction>(r);
    case META_POP_ACTION: return Copy<MetaPopAction>(r);
    case META_MOVECLIPREGION_ACTION: return Copy<MetaMoveClipRegionAction>(r);
    case META_INTERSECTCLIPRECT_ACTION: return Copy<MetaIntersectClipRectAction>(r);
    // A nested metafile is likewise copied by its class's Clone, which can return null.
    case META_METAFILE_ACTION:
      return MetaMetaFileAction::Clone(static_cast<const MetaMetaFileAction&>(r));
    case META_BMPSCALEPART_ACTION: return Copy<MetaBmpScalePartAction>(r);
    case META_GRADIENT_ACTION: return Copy<MetaGradientAction>(r);
    // Unknown types, META_UNUSED_ACTION (31) among them, give null just as a failed allocation
    // does, so a caller cannot tell the two apart.
    default: return nullptr;
  }
}
