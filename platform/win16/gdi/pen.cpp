// Pens: the logical pen records that drawing calls read when they stroke.
#include "gdi/gdistate.h"
#include "win16/draw.h"

namespace win16 {

using namespace gdi;

HPEN CreatePenIndirect(const LOGPEN* lplgpn) {
  GdiState* g = Gdi();
  if (g == nullptr || lplgpn == nullptr || lplgpn->lopnStyle > PS_INSIDEFRAME) return 0;
  LogCall("CreatePenIndirect", {lplgpn->lopnStyle, lplgpn->lopnWidth.x, lplgpn->lopnColor});
  return g->Add(PenObject{*lplgpn});
}

HPEN CreatePen(INT fnPenStyle, INT nWidth, COLORREF crColor) {
  if (fnPenStyle < PS_SOLID || fnPenStyle > PS_INSIDEFRAME) return 0;
  LOGPEN lp;
  lp.lopnStyle = static_cast<UINT>(fnPenStyle);
  lp.lopnWidth = {nWidth, 0};
  lp.lopnColor = crColor;
  return CreatePenIndirect(&lp);
}

}  // namespace win16
