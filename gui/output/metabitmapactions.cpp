#include "output/metabitmapactions.h"

#include "foundation/bmpstream.h"
#include "kutils/stream.h"
#include "output/metarecordio.h"
#include "output/metascaler.h"
#include "output/outputdevice.h"

void MetaIconAction::Execute(OutputDevice& rDevice) { rDevice.DrawIcon(maPoint, maIcon); }
// Neither the position nor the icon is kept.
void MetaIconAction::Write(Stream& s) const { s << kRecordLen << uint32_t{0} << uint32_t{0}; }
void MetaIconAction::Read(MetaBodyReader&, MetaRecordReadState&) {}
void MetaIconAction::Move(int32_t nDX, int32_t nDY) { maPoint.Move(nDX, nDY); }
void MetaIconAction::Scale(const MetaScaler& s) { s.Apply(maPoint); }

void MetaBmpAction::Execute(OutputDevice& rDevice) { rDevice.DrawBitmap(maPoint, maBitmap); }
void MetaBmpAction::Write(Stream& s) const {
  s << kRecordLen;
  PutPoint(s, maPoint);
  WriteBitmap(s, maBitmap);
}
void MetaBmpAction::Read(MetaBodyReader& r, MetaRecordReadState&) { maPoint = r.GetPoint(); }
void MetaBmpAction::Move(int32_t nDX, int32_t nDY) { maPoint.Move(nDX, nDY); }
void MetaBmpAction::Scale(const MetaScaler& s) { s.Apply(maPoint); }

void MetaBmpScaleAction::Execute(OutputDevice& rDevice) {
  rDevice.DrawBitmapScaled(maPoint, maSize, maBitmap);
}
void MetaBmpScaleAction::Write(Stream& s) const {
  s << kRecordLen;
  PutPoint(s, maPoint);
  PutSize(s, maSize);
  WriteBitmap(s, maBitmap);
}
void MetaBmpScaleAction::Read(MetaBodyReader& r, MetaRecordReadState&) {
  maPoint = r.GetPoint();
  maSize = r.GetSize();
}
void MetaBmpScaleAction::Move(int32_t nDX, int32_t nDY) { maPoint.Move(nDX, nDY); }
void MetaBmpScaleAction::Scale(const MetaScaler& s) {
  s.Apply(maPoint);
  s.Apply(maSize);
}

void MetaBmpScalePartAction::Execute(OutputDevice& rDevice) {
  rDevice.DrawBitmapPart(maDestPoint, maDestSize, maSrcPoint, maSrcSize, maBitmap);
}
void MetaBmpScalePartAction::Write(Stream& s) const {
  s << kRecordLen;
  PutPoint(s, maDestPoint);
  PutSize(s, maDestSize);
  PutPoint(s, maSrcPoint);
  PutSize(s, maSrcSize);
  WriteBitmap(s, maBitmap);
}
void MetaBmpScalePartAction::Read(MetaBodyReader& r, MetaRecordReadState&) {
  maDestPoint = r.GetPoint();
  maDestSize = r.GetSize();
  maSrcPoint = r.GetPoint();
  maSrcSize = r.GetSize();
}
void MetaBmpScalePartAction::Move(int32_t nDX, int32_t nDY) { maDestPoint.Move(nDX, nDY); }
void MetaBmpScalePartAction::Scale(const MetaScaler& s) {
  s.Apply(maDestPoint);
  s.Apply(maDestSize);
}
