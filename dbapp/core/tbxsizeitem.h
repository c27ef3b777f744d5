// TbxSizeItem: a row height or column width of the table format pool, kept both in device
// pixels of the application's main window (nPixel) and in tenths of a millimetre (nLogic).
//
// Items made here are of version 1: they compare by nLogic and are written as nPixel and
// nLogic (16 bits each). An item read from a version 0 stream (nPixel alone, nLogic derived)
// keeps version 0: it compares by nPixel and is written back as nPixel alone.
#pragma once

#include <cstdint>
#include <memory>

#include "kotlib/poolitem.h"

class TbxSizeItem final : public PoolItem {
 public:
  // nLogic = the value, nPixel its conversion.
  TbxSizeItem(uint16_t nNewWhich, int16_t nNewLogic);
  TbxSizeItem(uint16_t nNewWhich, int16_t nNewPixel, int16_t nNewLogic)
      : PoolItem(nNewWhich), nPixel(nNewPixel), nLogic(nNewLogic) {}
  TbxSizeItem(const TbxSizeItem&) = default;
  ~TbxSizeItem() override;

  int16_t GetPixel() const { return nPixel; }
  int16_t GetLogic() const { return nLogic; }
  uint16_t GetStreamVersion() const { return nVersion; }
  // Sets one and derives the other through the main window's map mode conversions.
  void SetPixel(int16_t nNewPixel);
  void SetLogic(int16_t nNewLogic);

  static TypeId StaticType();
  TypeId GetType() const override { return StaticType(); }
  bool IsA(TypeId aType) const override;
  bool Equals(const PoolItem& rItem) const override;
  std::unique_ptr<PoolItem> Clone() const override;
  uint16_t GetVersion(uint16_t nFileFormat) const override;
  std::unique_ptr<PoolItem> Create(Stream& rStream, uint16_t nVersion) const override;
  void Store(Stream& rStream, uint16_t nVersion) const override;

  // The conversions between pixels of the main window and tenths of a millimetre.
  static int16_t PixelToLogic(int16_t nValue);
  static int16_t LogicToPixel(int16_t nValue);

 private:
  int16_t nPixel = 0;
  int16_t nLogic = 0;
  uint16_t nVersion = 1;
};
