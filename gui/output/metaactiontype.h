// The kinds of recorded actions; each number is also the record type of the metafile stream.
// Each kind is one class, which plays, writes, reads, moves and scales what it holds, and one
// row of the table in metaactionkinds.cpp.
#pragma once

#include <cstdint>

#include "kutils/metaaction.h"

class Stream;
class MetaBodyReader;
class MetaScaler;
struct MetaRecordReadState;

enum : MetaActionType {
  META_PIXEL_ACTION = 1,
  META_POINT_ACTION = 2,
  META_LINE_ACTION = 3,
  META_RECT_ACTION = 4,
  META_ELLIPSE_ACTION = 5,
  META_ARC_ACTION = 6,
  META_PIE_ACTION = 7,
  META_INVERTRECT_ACTION = 8,
  META_HIGHLIGHTRECT_ACTION = 9,
  META_POLYLINE_ACTION = 10,
  META_POLYGON_ACTION = 11,
  META_POLYPOLYGON_ACTION = 12,
  META_TEXT_ACTION = 13,
  META_TEXTARRAY_ACTION = 14,
  META_STRETCHTEXT_ACTION = 15,
  META_ICON_ACTION = 16,
  META_BMP_ACTION = 17,
  META_BMPSCALE_ACTION = 18,
  META_PEN_ACTION = 19,
  META_FONT_ACTION = 20,
  META_BACKGROUNDBRUSH_ACTION = 21,
  META_FILLBRUSH_ACTION = 22,
  META_MAPMODE_ACTION = 23,
  META_CLIPREGION_ACTION = 24,
  META_RASTEROP_ACTION = 25,
  META_PUSH_ACTION = 26,
  META_POP_ACTION = 27,
  META_MOVECLIPREGION_ACTION = 28,
  META_INTERSECTCLIPRECT_ACTION = 29,
  META_METAFILE_ACTION = 30,
  META_UNUSED_ACTION = 31,
  META_BMPSCALEPART_ACTION = 32,
  META_GRADIENT_ACTION = 33,
};
