/*
 * Gives the item its type identity, which is the address of a file-local constant, and its form in
 * a stream.
 */
#include "views/grid/cellfontitem.h"

#include "kutils/stream.h"

namespace {
const char cCellFontItemType = 0;
}  // namespace

CellFontItem::~CellFontItem() = default;

TypeId CellFontItem::StaticType() { return &cCellFontItemType; }

// Takes the fields in the order in which Write puts them; a change to one needs the same change in
// the other.
void CellFontItem::Read(Stream& rStream, CellFontFace& rValue) {
  rStream >> rValue.nFamily;
  rStream.ReadByteString(rValue.aName);
  rStream.ReadByteString(rValue.aStyleName);
  rStream >> rValue.nPitch >> rValue.nCharSet;
}

void CellFontItem::Write(Stream& rStream, const CellFontFace& rValue) {
  rStream << rValue.nFamily;
  rStream.WriteByteString(rValue.aName);
  rStream.WriteByteString(rValue.aStyleName);
  rStream << rValue.nPitch << rValue.nCharSet;
}
