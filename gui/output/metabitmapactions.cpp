#include "output/metabitmapactions.h"

#include "foundation/bmpstream.h"
#include "kutils/stream.h"
#include "output/metarecordio.h"
#include "output/metascaler.h"
#include "output/outputdevice.h"

namespace {

// The bitmap after a bitmap record. A record always carries one, or the records after it
// could not be found: an empty bitmap (which draws nothing and which the BMP writer refuses)
// goes as a BMP of width and height 0, which reads back as an empty bitmap.
void PutBitmap(Stream& s, const Bitmap& rBitmap) {
  if (!rBitmap.IsEmpty()) {
    WriteBitmap(s, rBitmap);
    return;
  }
  constexpr uint32_t kFileHeader = 14, kInfoHeader = 40;
  s.Write("BM", 2);
  s << (kFileHeader + kInfoHeader) << uint32_t{0} << (kFileHeader + kInfoHeader);
  s << kInfoHeader << int32_t{0} << int32_t{0} << uint16_t{1} << uint16_t{0};
  for (int i = 0; i < 6; ++i) s << uint32_t{0};
}

}  // namespace

void MetaIconAction::Execute(OutputDevice& rDevice) { rDevice.DrawIcon(aPoint, aIcon); }
// Neither the position nor the icon is kept.
void MetaIconAction::Write(Stream& s) const { s << kRecordLen << uint32_t{0} << uint32_t{0}; }
void MetaIconAction::Read(MetaBodyReader&, MetaRecordReadState&) {}
void MetaIconAction::Move(int32_t nDX, int32_t nDY) { aPoint.Move(nDX, nDY); }
void MetaIconAction::Scale(const MetaScaler& s) { s.Apply(aPoint); }

void MetaBmpAction::Execute(OutputDevice& rDevice) { rDevice.DrawBitmap(aPoint, aBitmap); }
void MetaBmpAction::Write(Stream& s) const {
  s << kRecordLen;
  PutPoint(s, aPoint);
  PutBitmap(s, aBitmap);
}
void MetaBmpAction::Read(MetaBodyReader& r, MetaRecordReadState&) { aPoint = r.GetPoint(); }
void MetaBmpAction::Move(int32_t nDX, int32_t nDY) { aPoint.Move(nDX, nDY); }
void MetaBmpAction::Scale(const MetaScaler& s) { s.Apply(aPoint); }

void MetaBmpScaleAction::Execute(OutputDevice& rDevice) {
  rDevice.DrawBitmapScaled(aPoint, aSize, aBitmap);
}
void MetaBmpScaleAction::Write(Stream& s) const {
  s << kRecordLen;
  PutPoint(s, aPoint);
  PutSize(s, aSize);
  PutBitmap(s, aBitmap);
}
void MetaBmpScaleAction::Read(MetaBodyReader& r, MetaRecordReadState&) {
  aPoint = r.GetPoint();
  aSize = r.GetSize();
}
void MetaBmpScaleAction::Move(int32_t nDX, int32_t nDY) { aPoint.Move(nDX, nDY); }
void MetaBmpScaleAction::Scale(const MetaScaler& s) {
  s.Apply(aPoint);
  s.Apply(aSize);
}

void MetaBmpScalePartAction::Execute(OutputDevice& rDevice) {
  rDevice.DrawBitmapPart(aDestPoint, aDestSize, aSrcPoint, aSrcSize, aBitmap);
}
void MetaBmpScalePartAction::Write(Stream& s) const {
  s << kRecordLen;
  PutPoint(s, aDestPoint);
  PutSize(s, aDestSize);
  PutPoint(s, aSrcPoint);
  PutSize(s, aSrcSize);
  PutBitmap(s, aBitmap);
}
void MetaBmpScalePartAction::Read(MetaBodyReader& r, MetaRecordReadState&) {
  aDestPoint = r.GetPoint();
  aDestSize = r.GetSize();
  aSrcPoint = r.GetPoint();
  aSrcSize = r.GetSize();
}
void MetaBmpScalePartAction::Move(int32_t nDX, int32_t nDY) { aDestPoint.Move(nDX, nDY); }
void MetaBmpScalePartAction::Scale(const MetaScaler& s) {
  s.Apply(aDestPoint);
  s.Apply(aDestSize);
}
