#include "output/metaactionkinds.h"

#include <array>
#include <iterator>
#include <new>

#include "kutils/stream.h"
#include "output/gdimetafile.h"
#include "output/metaattributeactions.h"
#include "output/metabitmapactions.h"
#include "output/metadrawactions.h"
#include "output/metafilestream.h"
#include "output/metametafileaction.h"
#include "output/metarecordio.h"
#include "output/metatextactions.h"

namespace {

// What a kind's class does besides playing; each flag asks for the class's member of that
// name (Read and Write with kRecordLen; a bitmap kind's aBitmap).
enum KindFlags : unsigned {
  RECORD = 0x01,  // Write and Read
  MOVES = 0x02,   // Move
  SCALES = 0x04,  // Scale
  BITMAP = 0x08,  // aBitmap follows the record
};

template <class T>
MetaAction* CloneAs(const MetaAction& r) {
  const T& rAction = static_cast<const T&>(r);
  if constexpr (requires { T::Clone(rAction); })
    return T::Clone(rAction);  // a copy that owns more than its members
  else
    return new (std::nothrow) T(rAction);
}

template <class T>
void WriteAs(Stream& s, const MetaAction& r) {
  static_cast<const T&>(r).Write(s);
}

template <class T>
MetaAction* ReadAs(MetaBodyReader& r, MetaRecordReadState& rState) {
  T* p = new (std::nothrow) T;
  if (p) p->Read(r, rState);
  return p;
}

template <class T>
void MoveAs(MetaAction& r, int32_t nDX, int32_t nDY) {
  static_cast<T&>(r).Move(nDX, nDY);
}

template <class T>
void ScaleAs(MetaAction& r, const MetaScaler& s) {
  static_cast<T&>(r).Scale(s);
}

template <class T>
Bitmap* BitmapOf(MetaAction& r) {
  return &static_cast<T&>(r).aBitmap;
}

// The row of a kind's class. The flags must name exactly the members the class has.
template <class T, unsigned FLAGS>
constexpr MetaActionKind Kind() {
  static_assert(((FLAGS & RECORD) != 0) == requires(const T& t, Stream& s) { t.Write(s); });
  static_assert(((FLAGS & MOVES) != 0) == requires(T & t) { t.Move(0, 0); });
  static_assert(((FLAGS & SCALES) != 0) == requires(T & t, const MetaScaler& s) { t.Scale(s); });
  static_assert(((FLAGS & BITMAP) != 0) == requires(T & t) { t.aBitmap; });
  MetaActionKind a{T::kType, 0, &CloneAs<T>, nullptr, nullptr, nullptr, nullptr, nullptr};
  if constexpr ((FLAGS & RECORD) != 0) {
    a.nRecordLen = T::kRecordLen;
    a.pWrite = &WriteAs<T>;
    a.pRead = &ReadAs<T>;
  }
  if constexpr ((FLAGS & MOVES) != 0) a.pMove = &MoveAs<T>;
  if constexpr ((FLAGS & SCALES) != 0) a.pScale = &ScaleAs<T>;
  if constexpr ((FLAGS & BITMAP) != 0) a.pBitmap = &BitmapOf<T>;
  return a;
}

// Every kind, in the order of their types. A new kind (the Windows metafile records are next)
// is one class, which plays, writes, reads, moves and scales what it holds, with its kType and
// kRecordLen, and one row here saying which of these it does.
constexpr MetaActionKind aKinds[] = {
    Kind<MetaPixelAction, RECORD | MOVES | SCALES>(),
    Kind<MetaPointAction, RECORD | MOVES | SCALES>(),
    Kind<MetaLineAction, RECORD | MOVES | SCALES>(),
    Kind<MetaRectAction, RECORD | MOVES | SCALES>(),
    Kind<MetaEllipseAction, RECORD | MOVES | SCALES>(),
    Kind<MetaArcAction, RECORD | MOVES | SCALES>(),
    Kind<MetaPieAction, RECORD | MOVES | SCALES>(),
    Kind<MetaInvertRectAction, RECORD | MOVES | SCALES>(),
    Kind<MetaHighlightRectAction, RECORD | MOVES | SCALES>(),
    Kind<MetaPolyLineAction, RECORD | MOVES | SCALES>(),
    Kind<MetaPolygonAction, RECORD | MOVES | SCALES>(),
    Kind<MetaPolyPolygonAction, RECORD | MOVES | SCALES>(),
    Kind<MetaTextAction, RECORD | MOVES | SCALES>(),
    Kind<MetaTextArrayAction, RECORD | MOVES | SCALES>(),
    Kind<MetaStretchTextAction, RECORD | MOVES | SCALES>(),
    Kind<MetaIconAction, RECORD | MOVES | SCALES>(),
    Kind<MetaBmpAction, RECORD | MOVES | SCALES | BITMAP>(),
    Kind<MetaBmpScaleAction, RECORD | MOVES | SCALES | BITMAP>(),
    Kind<MetaPenAction, RECORD | SCALES>(),
    Kind<MetaFontAction, RECORD | SCALES>(),
    Kind<MetaBackgroundBrushAction, RECORD>(),
    Kind<MetaFillBrushAction, RECORD>(),
    Kind<MetaMapModeAction, RECORD | SCALES>(),
    Kind<MetaClipRegionAction, RECORD | MOVES | SCALES>(),
    Kind<MetaRasterOpAction, RECORD>(),
    Kind<MetaPushAction, RECORD>(),
    Kind<MetaPopAction, RECORD>(),
    Kind<MetaMoveClipRegionAction, RECORD | SCALES>(),
    Kind<MetaIntersectClipRectAction, RECORD | MOVES | SCALES>(),
    Kind<MetaMetaFileAction, MOVES | SCALES>(),  // written as the nested records
    Kind<MetaBmpScalePartAction, RECORD | MOVES | SCALES | BITMAP>(),
    Kind<MetaGradientAction, RECORD | MOVES | SCALES>(),
};

constexpr size_t kTypeCount = 64;

constexpr std::array<int8_t, kTypeCount> aRowOfType = [] {
  std::array<int8_t, kTypeCount> a{};
  a.fill(-1);
  for (size_t i = 0; i < std::size(aKinds); ++i) a[aKinds[i].nType] = static_cast<int8_t>(i);
  return a;
}();

}  // namespace

const MetaActionKind* GetMetaActionKind(MetaActionType nType) {
  if (nType >= kTypeCount || aRowOfType[nType] < 0) return nullptr;
  return &aKinds[aRowOfType[nType]];
}

// ---- What the metafile and its stream ask of the kinds -----------------------------------------

MetaAction* CopyMetaAction(const MetaAction& r) {
  const MetaActionKind* pKind = GetMetaActionKind(r.GetType());
  return pKind ? pKind->pClone(r) : nullptr;
}

bool WriteMetaRecordBody(Stream& s, const MetaAction& rAction) {
  const MetaActionKind* pKind = GetMetaActionKind(rAction.GetType());
  if (!pKind || !pKind->pWrite) return false;
  pKind->pWrite(s, rAction);
  return true;
}

MetaAction* ReadMetaRecordBody(Stream& s, uint16_t nType, uint32_t nLen,
                               MetaRecordReadState& rState) {
  const MetaActionKind* pKind = GetMetaActionKind(nType);
  if (!pKind || !pKind->pRead) return nullptr;
  // The body is read in one go and taken apart from memory.
  const uint32_t nBody = nLen - 4;
  uint8_t aShort[256];
  uint8_t* pBody = aShort;
  if (nBody > sizeof aShort) {
    if (rState.aBody.size() < nBody) rState.aBody.resize(nBody);
    pBody = rState.aBody.data();
  }
  if (s.Read(pBody, nBody) != nBody) return nullptr;
  return ReadMetaRecordBody(s, *pKind, pBody, nBody, rState);
}

MetaAction* ReadMetaRecordBody(Stream& s, const MetaActionKind& rKind, const uint8_t* pBody,
                               uint32_t nBodyBytes, MetaRecordReadState& rState) {
  if (!rKind.pRead) return nullptr;
  MetaBodyReader r(s, pBody, nBodyBytes);
  MetaAction* pAction = rKind.pRead(r, rState);
  if (pAction && !r.Ok()) {
    pAction->Release();
    return nullptr;
  }
  return pAction;
}

Bitmap* GetMetaRecordBitmap(MetaAction& rAction) {
  const MetaActionKind* pKind = GetMetaActionKind(rAction.GetType());
  return pKind && pKind->pBitmap ? pKind->pBitmap(rAction) : nullptr;
}

uint32_t GetMetaRecordFixedLen(uint16_t nType) {
  const MetaActionKind* pKind = GetMetaActionKind(nType);
  return pKind ? pKind->nRecordLen : 0;
}
