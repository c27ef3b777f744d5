// QueryConnection: one join of the query design, from a field of one table window to a field
// of another. The ends' aliases are not kept: they are read from the windows when needed.
#pragma once

#include <cstdint>

#include "kutils/string.h"
#include "views/querydesign/tbxtabdraginfo.h"

class QueryTableModel;

struct QueryConnection {
  const QueryTableModel* pFromWindow = nullptr;  // not owned
  const QueryTableModel* pToWindow = nullptr;    // not owned
  int32_t nFromPosition = -1;
  int32_t nToPosition = -1;
  String aToField;
  String aFromField;

  // The join from one described field to another.
  static QueryConnection Between(const TbxTabDragInfo& rFrom, const TbxTabDragInfo& rTo) {
    return QueryConnection{rFrom.pWindow, rTo.pWindow,    rFrom.nPosition,
                           rTo.nPosition, rTo.aFieldName, rFrom.aFieldName};
  }

  // The same ends: windows and entry positions (names are not compared).
  friend bool operator==(const QueryConnection& a, const QueryConnection& b) {
    return a.pFromWindow == b.pFromWindow && a.pToWindow == b.pToWindow &&
           a.nFromPosition == b.nFromPosition && a.nToPosition == b.nToPosition;
  }
};
