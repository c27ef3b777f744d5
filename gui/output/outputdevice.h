// OutputDevice: the drawing surface of windows, printers and virtual devices. It keeps the
// drawing attributes as library values, turns them into native objects through the shared
// caches when it holds a device context, and holds that DC only while it is needed: every
// attribute survives a release and is selected again into the next DC.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/bitmap.h"
#include "foundation/brush.h"
#include "foundation/dccache.h"
#include "foundation/font.h"
#include "foundation/fontmetric.h"
#include "foundation/gradient.h"
#include "foundation/icon.h"
#include "foundation/imagedevice.h"
#include "foundation/mapconversion.h"
#include "foundation/mapmode.h"
#include "foundation/nativeobjectdevice.h"
#include "foundation/palette.h"
#include "foundation/pen.h"
#include "foundation/polygon.h"
#include "foundation/polypolygon.h"
#include "foundation/region.h"
#include "kutils/point.h"
#include "kutils/rectangle.h"
#include "kutils/size.h"
#include "kutils/string.h"

class List;
class GDIMetaFile;
class ResourceId;
class PenCache;
class BrushCache;
class FontCache;
struct PenCacheEntry;
struct BrushCacheEntry;
struct FontCacheEntry;
struct DeviceFontSizes;

// One kerning pair of the current font, in device units.
struct KerningPair {
  uint16_t nFirst;
  uint16_t nSecond;
  int32_t nAmount;
};

enum OutputDeviceKind : uint16_t {
  OUTDEV_NONE = 0,
  OUTDEV_WINDOW = 1,
  OUTDEV_PRINTER = 2,
  OUTDEV_VIRDEV = 3,
};

enum RasterOp : uint16_t {
  ROP_OVERPAINT = 0,
  ROP_INVERT = 1,
  ROP_AND = 2,
  ROP_OR = 3,
  ROP_XOR = 4,
  ROP_NOTXOR = 5,
};

// The native codes a raster op stands for: the line drawing mode (R2_ of SetROP2) and the blit
// (the ternary raster operation of BitBlt and PatBlt).
enum LineCode : uint16_t {
  LINECODE_NOT = 6,
  LINECODE_XORPEN = 7,
  LINECODE_MASKPEN = 9,
  LINECODE_NOTXORPEN = 10,
  LINECODE_COPYPEN = 13,
  LINECODE_MERGEPEN = 15,
};
enum BlitCode : uint32_t {
  BLITCODE_DSTINVERT = 0x00550009,
  BLITCODE_SRCINVERT = 0x00660046,
  BLITCODE_SRCAND = 0x008800C6,
  BLITCODE_NOTXOR = 0x00990066,
  BLITCODE_SRCCOPY = 0x00CC0020,
  BLITCODE_SRCPAINT = 0x00EE0086,
};

enum ItemHeightKind : uint16_t {
  ITEMHEIGHT_NONE = 0,
  ITEMHEIGHT_LISTBOX = 1,
  ITEMHEIGHT_COMBOBOX = 2,
};

// What a window device asks of the window that it is: the Window class answers it.
class WindowDeviceOwner {
 public:
  virtual uint16_t GetDeviceWindowHandle() const = 0;
  // The palette of the window's top-level window (its first ancestor marked top-level), 0
  // when it has none.
  virtual uint16_t GetTopLevelWindowPalette() const = 0;

  // A window that wraps a native control is sent the device's font when it changes (or
  // always, when it asks for that).
  virtual bool IsNativeControl() const { return false; }
  virtual bool WantsFontAlways() const { return false; }
  // List and combo boxes that keep their own item height: the kind, the height kept in the
  // window and its least height.
  virtual ItemHeightKind GetItemHeightKind() const { return ITEMHEIGHT_NONE; }
  virtual int32_t GetItemHeight() const { return 0; }
  virtual void SetItemHeight(int32_t nHeight) { (void)nHeight; }
  virtual int32_t GetMinItemHeight() const { return 0; }
  // The map mode changed: the focus window's caret is sized in logical units.
  virtual void MapModeChanged() {}

 protected:
  ~WindowDeviceOwner() = default;
};

// What a printer device asks of the printer that it is: the Printer class answers it.
class PrinterDeviceOwner {
 public:
  virtual const String& GetDriverName() const = 0;
  virtual const String& GetDeviceName() const = 0;
  virtual const String& GetPortName() const = 0;
  // The driver data of the job setup, null for the driver's defaults.
  virtual const void* GetDriverData() const = 0;
  // A direct print job runs: the device needs a real DC, not an information context.
  virtual bool IsPrintJobRunning() const = 0;
  // The printer's private caches, which are emptied whenever its DC goes.
  virtual PenCache* GetPenCache() const = 0;
  virtual BrushCache* GetBrushCache() const = 0;
  virtual FontCache* GetFontCache() const = 0;

 protected:
  ~PrinterDeviceOwner() = default;
};

class OutputDevice : public NativeObjectDevice, public DCCacheDevice, public ImageDevice {
 public:
  OutputDevice();
  // A flag word, then for each set bit an embedded value, applied through its setter: 0x01
  // pen, 0x02 background brush, 0x04 fill brush, 0x08 font, 0x10 map mode.
  explicit OutputDevice(const ResourceId& rResId);
  OutputDevice(const OutputDevice&) = delete;
  OutputDevice& operator=(const OutputDevice&) = delete;
  virtual ~OutputDevice();

  virtual Size GetOutputSizePixel() const = 0;

  OutputDeviceKind GetOutDevType() const { return static_cast<OutputDeviceKind>(nKind); }

  // Attributes. Each is recorded first (also while output is disabled), then applied.
  void SetPen(const Pen& rPen);
  void SetFont(const Font& rFont);
  void SetFillBrush(const Brush& rBrush);
  void SetBackgroundBrush(const Brush& rBrush);
  void SetRasterOp(RasterOp eRasterOp);
  const Pen& GetPen() const { return aPen; }
  const Font& GetFont() const { return aFont; }
  const Brush& GetFillBrush() const { return aFillBrush; }
  const Brush& GetBackgroundBrush() const { return aBackgroundBrush; }
  RasterOp GetRasterOp() const { return static_cast<RasterOp>(nRasterOp); }
  // The SetStretchBltMode value with which monochrome bitmaps are drawn scaled.
  void SetMonoStretchMode(uint16_t nMode) { nMonoStretchMode = nMode; }
  uint16_t GetMonoStretchMode() const { return nMonoStretchMode; }
  bool IsBackgroundSet() const { return bBackgroundSet != 0; }
  bool IsFontSet() const { return bFontSet != 0; }

  // Clipping.
  void SetClipRegion(const Region& rRegion);
  void ResetClipRegion();
  void MoveClipRegion(int32_t nDX, int32_t nDY);
  void IntersectClipRect(const Rectangle& rRect);
  Region GetClipRegion() const;
  bool IsClipActive() const { return bClipActive != 0; }

  // The save stack of pen, font, brushes, map mode, raster op and clip.
  void Push();
  void Pop();

  // Output disabled: while a metafile records the device, drawing only records.
  void EnableOutput(bool bEnable) { bOutputDisabled = bEnable ? 0 : 1; }
  bool IsOutputEnabled() const { return bOutputDisabled == 0; }

  // The metafile that records this device (set by the metafile itself).
  void SetRecordingMetaFile(GDIMetaFile* pMtf) { pMetaFile = pMtf; }
  GDIMetaFile* GetRecordingMetaFile() const { return pMetaFile; }

  // The device context. Both are called by the operations themselves.
  [[nodiscard]] bool AcquireDC();
  // False for a device of no kind. The DC cache calls it to take a window DC back.
  bool ReleaseDC() override;
  uint16_t GetDC() const { return hDC; }
  bool HasDC() const { return hDC != 0; }
  // The DC the owner lends while it paints; 0 takes it back (the objects come out of it).
  void SetLentDC(uint16_t hLent);
  static Resolution GetDeviceDPI(uint16_t hDeviceDC);
  // A renewal of the system colours' pens and brushes replaces objects that printers and
  // virtual devices may have selected: they put theirs out of their DCs before it and select
  // them again after.
  static void DeselectListedDevices();
  static void ReselectListedDevices();
  Resolution GetResolution() const { return aResolution; }

  // The window handle of a window device, else 0.
  uint16_t GetWindowHandle() const;
  uint16_t GetDCCacheWindow() const override { return GetWindowHandle(); }
  // The palette of a window device's top-level window, else 0.
  uint16_t GetTopLevelPalette() const;

  // Map modes and coordinate conversion.
  void SetMapMode(const MapMode& rMapMode);
  void SetRelativeMapMode(const MapMode& rMapMode);
  const MapMode& GetMapMode() const { return aMapMode; }
  bool IsMapActive() const { return bMapActive != 0; }
  const MapConversion& GetMapConversion() const { return aMapConv; }

  Point LogicToPixel(const Point& rPoint) const;
  Size LogicToPixel(const Size& rSize) const;
  Rectangle LogicToPixel(const Rectangle& rRect) const;
  Polygon LogicToPixel(const Polygon& rPoly) const;
  PolyPolygon LogicToPixel(const PolyPolygon& rPolyPoly) const;
  Region LogicToPixel(const Region& rRegion) const;
  Point LogicToPixel(const Point& rPoint, const MapMode& rMapMode) const;
  Size LogicToPixel(const Size& rSize, const MapMode& rMapMode) const;
  Rectangle LogicToPixel(const Rectangle& rRect, const MapMode& rMapMode) const;
  Polygon LogicToPixel(const Polygon& rPoly, const MapMode& rMapMode) const;
  PolyPolygon LogicToPixel(const PolyPolygon& rPolyPoly, const MapMode& rMapMode) const;
  Region LogicToPixel(const Region& rRegion, const MapMode& rMapMode) const;

  Point PixelToLogic(const Point& rPoint) const;
  Size PixelToLogic(const Size& rSize) const;
  Rectangle PixelToLogic(const Rectangle& rRect) const;
  Polygon PixelToLogic(const Polygon& rPoly) const;
  PolyPolygon PixelToLogic(const PolyPolygon& rPolyPoly) const;
  Region PixelToLogic(const Region& rRegion) const;
  Point PixelToLogic(const Point& rPoint, const MapMode& rMapMode) const;
  Size PixelToLogic(const Size& rSize, const MapMode& rMapMode) const;
  Rectangle PixelToLogic(const Rectangle& rRect, const MapMode& rMapMode) const;
  Polygon PixelToLogic(const Polygon& rPoly, const MapMode& rMapMode) const;
  PolyPolygon PixelToLogic(const PolyPolygon& rPolyPoly, const MapMode& rMapMode) const;
  Region PixelToLogic(const Region& rRegion, const MapMode& rMapMode) const;

  // Null stands for the device's own map mode.
  Point LogicToLogic(const Point& rPoint, const MapMode* pSource, const MapMode* pDest) const;
  Size LogicToLogic(const Size& rSize, const MapMode* pSource, const MapMode* pDest) const;
  Rectangle LogicToLogic(const Rectangle& rRect, const MapMode* pSource,
                         const MapMode* pDest) const;
  // n horizontal distances, converted in place.
  void LogicToLogic(int32_t* pX, uint16_t nCount, const MapMode* pSource,
                    const MapMode* pDest) const;

  // Without a device a pixel counts as a point. Units 0 to 10 only.
  static Point LogicToLogicStatic(const Point& rPoint, const MapMode& rSource,
                                  const MapMode& rDest);
  static Size LogicToLogicStatic(const Size& rSize, const MapMode& rSource, const MapMode& rDest);
  static Rectangle LogicToLogicStatic(const Rectangle& rRect, const MapMode& rSource,
                                      const MapMode& rDest);
  static int32_t LogicToLogicStatic(int32_t nValue, MapUnit eSource, MapUnit eDest);

  // Device fonts.
  uint16_t GetFontCount();
  FontMetric GetFont(uint16_t nFont);
  uint16_t GetFontSizeCount(const Font& rFont);
  Size GetFontSize(const Font& rFont, uint16_t nSize);
  FontMetric GetFontMetric();
  FontMetric GetFontMetric(const Font& rFont);

  // ---- Drawing (outputdevice_draw*.cpp) ----
  // Rectangles are inclusive; an empty one draws and records nothing.
  void DrawPixel(const Point& rPoint, const Color& rColor);
  void DrawPoint(const Point& rPoint);
  void DrawLine(const Point& rStart, const Point& rEnd);
  void DrawRect(const Rectangle& rRect, uint32_t nHorzRound = 0, uint32_t nVertRound = 0);
  void InvertRect(const Rectangle& rRect);
  void HighlightRect(const Rectangle& rRect);
  void DrawEllipse(const Rectangle& rRect);
  void DrawArc(const Rectangle& rRect, const Point& rStart, const Point& rEnd);
  void DrawPie(const Rectangle& rRect, const Point& rStart, const Point& rEnd);
  void DrawPolyLine(const Polygon& rPoly);
  void DrawPolygon(const Polygon& rPoly);
  void DrawPolyPolygon(const PolyPolygon& rPolyPoly);
  void DrawBitmap(const Point& rPos, const Bitmap& rBitmap);
  void DrawBitmapScaled(const Point& rPos, const Size& rSize, const Bitmap& rBitmap);
  // The source part is in bitmap pixels.
  void DrawBitmapPart(const Point& rPos, const Size& rSize, const Point& rSrcPos,
                      const Size& rSrcSize, const Bitmap& rBitmap);
  void DrawIcon(const Point& rPos, const Icon& rIcon);
  void CopyArea(const Point& rPos, const Size& rSize, const Point& rSrcPos, const Size& rSrcSize,
                OutputDevice& rSource);
  Bitmap SaveToBitmap(const Point& rPos, const Size& rSize);
  Color GetPixel(const Point& rPoint);
  Color GetNearestColor(const Color& rColor);
  uint32_t GetColorCount();
  static Palette GetStandardPalette();

  // ---- Text (outputdevice_text*.cpp) ----
  // The part is cut to the string; an empty part draws and records nothing.
  void DrawText(const Point& rPos, const String& rStr, uint16_t nIndex = 0, uint16_t nLen = 0xFFFF);
  // Positions of characters 1 .. n - 1 relative to the point, logical.
  void DrawTextArray(const Point& rPos, const String& rStr, const int32_t* pDXAry,
                     uint16_t nIndex = 0, uint16_t nLen = 0xFFFF);
  void DrawStretchText(const Point& rPos, const String& rStr, int32_t nWidth, uint16_t nIndex = 0,
                       uint16_t nLen = 0xFFFF);
  Size GetTextSize(const String& rStr, uint16_t nIndex = 0, uint16_t nLen = 0xFFFF);
  Size GetTextArray(const String& rStr, int32_t* pDXAry, uint16_t nIndex = 0,
                    uint16_t nLen = 0xFFFF);
  Size GetStretchTextSize(const String& rStr, int32_t nWidth, uint16_t nPartIndex,
                          uint16_t nPartLen, uint16_t nIndex = 0, uint16_t nLen = 0xFFFF);
  // The index of the first character that does not fit, -1 when all fit.
  int32_t GetTextBreak(const String& rStr, int32_t nWidth, uint16_t nIndex = 0,
                       uint16_t nLen = 0xFFFF, int32_t nExtra = 0);
  int32_t GetTextBreak(const String& rStr, int32_t nWidth, char cHyphen, int32_t& rHyphenIndex,
                       uint16_t nIndex = 0, uint16_t nLen = 0xFFFF, int32_t nExtra = 0);
  void GetCharWidths(uint8_t nFirst, uint8_t nLast, int32_t* pWidths);

  // ---- Gradients (outputdevice_gradient*.cpp) ----
  void DrawGradient(const Rectangle& rRect, const Gradient& rGradient);
  struct GradientShape;

  // What the native object caches ask of the device.
  bool IsPrinter() const override;
  bool HasOwnPalette() const override;
  bool IsMetaFileTarget() const override;
  int32_t LogicWidthToDevice(int32_t nWidth) const override;
  Size LogicSizeToDevice(const Size& rSize) const override;
  // What an image list asks of the device it draws on.
  void DrawUnrecordedBitmap(const Point& rPos, const Bitmap& rBitmap) override;
  Point ImagePositionToPixel(const Point& rPos) const override { return LogicToPixel(rPos); }
  uint16_t AcquireImageDC() override { return HasDC() || AcquireDC() ? hDC : 0; }

 protected:
  // A window's resource holds the device part first: the flag word and its embedded values,
  // applied through the setters. Answers the bytes it used of the nSize at pData.
  uint16_t ReadDeviceResourcePart(const uint8_t* pData, uint16_t nSize);

  // The kinds' constructors say what they are.
  void SetWindowOwner(WindowDeviceOwner& rOwner);
  void SetPrinterOwner(PrinterDeviceOwner& rOwner);
  void SetKind(OutputDeviceKind eKind) { nKind = eKind; }
  void SetResolution(const Resolution& rRes) { aResolution = rRes; }
  // A new resolution of the device (a printer's new settings): the map mode is applied anew.
  void ChangeResolution(const Resolution& rRes);
  // A printer's page calls: the objects come out of the DC before a page ends and go in again
  // after the next one started.
  void DeselectObjects() { Deselect(); }
  void ReselectObjects() {
    if (hDC) ReselectAll();
  }
  // A printer about to replace its caches: the entries taken from them are forgotten.
  void ForgetCacheEntries();
  // Off: coordinates reach GDI as they are, whatever the map mode says.
  void SetMapActive(bool bActive) { bMapActive = bActive ? 1 : 0; }

  // The virtual device's part of the DC rules.
  virtual uint16_t GetKindDC();
  virtual void ReleaseKindDC();

  // Joins or leaves the printer list of GlobalData (printers and virtual devices).
  void JoinPrinterList();
  void LeavePrinterList();

  void RenewBackgroundEntry(bool bForce);
  // Selects the palette (0: the library's system palette) into the DC and realizes it; the
  // DC's own palette is kept for the way back.
  void SelectDevicePalette(uint16_t hPal);
  void DeselectDevicePalette();
  // Fills the pixel rectangle (GDI edges: right and bottom lie outside) with the background
  // brush; false without DC.
  bool FillBackground(const Rectangle& rPixelRect);
  // The native brush of the background (from the brush cache), 0 without a cache.
  uint16_t GetBackgroundBrushHandle();

  // A text in the native form of the control text output (an ampersand before the mnemonic)
  // at a pixel point, in the DC's text colour: turned with the font when it is a raster font
  // that the device turns itself. False when the font is not turned; nothing is drawn then.
  enum class TurnedText { Plain, Control, DisabledControl };
  bool DrawTurnedControlText(int32_t nX, int32_t nY, const char* pText, bool bDisabled);

  uint16_t hPalette = 0;
  uint16_t hPrevPalette = 0;
  uint8_t bForeignDC = 0;
  uint8_t bMetafileTarget = 0;
  uint16_t hDC = 0;

 private:
  friend struct DeviceFontEnum;
  friend class System;

  void InitDefaults();
  [[nodiscard]] bool ApplyMapMode(const MapMode& rMapMode);
  bool SideRecord(const MapMode& rMapMode, MapConversion& rRecord) const;
  template <class T, class Convert>
  T BetweenMapModes(const T& rValue, const MapMode* pSource, const MapMode* pDest,
                    Convert aConvert) const;
  Brush EffectiveFillBrush() const;
  uint16_t MakeNativeClip() const;
  void IntersectNativeClip(const Rectangle& rRect);
  void DeleteNativeObjects();
  void ApplyLineCode();
  void SaveNativeState();
  void RestoreNativeState();
  void SelectPen(bool bForce);
  void SelectFillBrush(bool bForce);
  void SelectFont(bool bForce);
  void SendControlFont(bool bEntryChanged);
  void RebuildClip(bool bForce);
  void ReselectAll();
  void Deselect();
  void ReleaseCacheEntries();
  void FreeFontLists();
  void EnumerateFonts();
  void EnumerateSizes(const String& rFace);
  void FreeCharWidths();
  void FreeKerning();
  PenCache* GetPenCacheOf() const;
  BrushCache* GetBrushCacheOf() const;
  FontCache* GetFontCacheOf() const;
  Rectangle DeviceClipRect(const Rectangle& rRect) const;
  int32_t ScreenClampX(int32_t n) const;
  int32_t ScreenClampY(int32_t n) const;

  // ---- Drawing helpers (outputdevice_draw*.cpp) ----
  struct DrawLimits {
    int32_t nLow, nHighX, nHighY;
  };
  // After the recording step: whether drawing goes on (not only recording, and a DC held).
  [[nodiscard]] bool BeginOutput();
  DrawLimits GetDrawLimits() const;
  void DrawPolyPoints(const Polygon& rPoly, uint16_t nPolyKind);
  void DrawPolyPolyPoints(const PolyPolygon& rPolyPoly);
  void SelectThinPen();
  void DrawArcShape(const Rectangle& rRect, const Point& rStart, const Point& rEnd, bool bPie);
  void DrawBitmapPixels(const Point& rPos, const Size& rSize, const Point& rSrcPos,
                        const Size& rSrcSize, const Bitmap& rBitmap, bool bWhole);

  // ---- Text helpers (outputdevice_text*.cpp) ----
  [[nodiscard]] bool LoadCharWidths();
  void LoadKerning();
  int32_t KernAmount(uint8_t c, uint8_t d) const;
  int32_t KernText(const char* pStr, uint16_t nLen, int32_t* pPositions, int16_t* pAdvances) const;
  Size TextExtentPixels(const char* pStr, uint16_t nLen);
  int32_t CharAdvance(uint8_t c) const;
  int32_t OutlineShadowExtra() const { return aFont.IsOutline() || aFont.IsShadow() ? 2 : 0; }
  void StretchAdvances(const char* pStr, uint16_t nLen, int32_t nPixelWidth,
                       int16_t* pAdvances) const;
  void DrawTextPixels(const Point& rPixelPos, const char* pStr, uint16_t nLen,
                      const int16_t* pAdvances);
  void DrawTextRaw(int32_t nX, int32_t nY, const char* pStr, uint16_t nLen,
                   const int16_t* pAdvances);
  void DrawTextLines(int32_t nX, int32_t nY, const char* pStr, uint16_t nLen,
                     const int16_t* pAdvances);
  void DrawTextRotated(int32_t nX, int32_t nY, const char* pStr, uint16_t nLen,
                       const int16_t* pAdvances, TurnedText eKind = TurnedText::Plain);
  void DrawTextBoxLines(int32_t nX, int32_t nY, const Size& rBox, bool bOutline);

  // ---- Gradient helpers (outputdevice_gradient*.cpp) ----
  void DrawLinearGradient(const Rectangle& rRect, const Gradient& rGradient);
  void DrawRadialGradient(const Rectangle& rRect, const Gradient& rGradient);
  void DrawRectGradient(const Rectangle& rRect, const Gradient& rGradient);
  void DrawShapeGradient(const Rectangle& rRect, const Gradient& rGradient,
                         const GradientShape& rFirst, const Point& rCenter, bool bEllipse);
  void SelectGradientBrush(int32_t nRed, int32_t nGreen, int32_t nBlue);
  void EndGradientBrushes();
  uint16_t AutoGradientSteps(int32_t nExtent) const;

  // The record for a map mode with this device's resolution (a relative one starts from the
  // device's own); false when the map mode would need a zero denominator.
  bool RecordFor(const MapMode& rMapMode, MapConversion& rRecord) const;

  Pen aPen;
  Font aFont;
  Brush aBackgroundBrush;
  Brush aFillBrush;
  MapMode aMapMode;
  Region aClipRegion;
  uint16_t nKind = OUTDEV_NONE;
  uint16_t nRasterOp = ROP_OVERPAINT;
  uint8_t bMapActive = 0;
  uint8_t bClipActive = 0;
  uint8_t bOutputDisabled = 0;
  List* pSaveStack = nullptr;
  GDIMetaFile* pMetaFile = nullptr;
  uint16_t hLentDC = 0;
  PenCacheEntry* pPenEntry = nullptr;
  BrushCacheEntry* pBackgroundEntry = nullptr;
  BrushCacheEntry* pFillEntry = nullptr;
  FontCacheEntry* pFontEntry = nullptr;
  uint16_t hClipRegion = 0;
  uint16_t hPrevPen = 0;
  uint16_t hPrevBrush = 0;
  uint16_t hPrevFont = 0;
  List* pFontList = nullptr;
  DeviceFontSizes* pSizeList = nullptr;
  // The advances of the 256 characters of the font, then its height and its overhang.
  static constexpr uint16_t kWidthTableSize = 258;
  static constexpr uint16_t kHeightEntry = 256;
  static constexpr uint16_t kOverhangEntry = 257;
  std::unique_ptr<int16_t[]> pCharWidths;
  std::unique_ptr<KerningPair[]> pKerningPairs;
  uint16_t nKerningPairs = 0;
  // Per first character the first and the last index of its pairs (kNoPair and 0 for none).
  static constexpr uint16_t kNoPair = 0xFFFF;
  std::unique_ptr<uint16_t[]> pKernIndex;
  Resolution aResolution;
  MapConversion aMapConv;
  uint16_t nMonoStretchMode = 1;
  uint32_t nBlitCode = 0;
  uint16_t nLineCode = LINECODE_COPYPEN;
  uint16_t nTextRotation = 0;
  uint8_t bBackgroundSet = 0;
  uint8_t bFontSet = 0;
  uint8_t bFillSolid = 1;
  uint8_t bFillTransparent = 0;
  uint8_t bFontTransparent = 0;
  WindowDeviceOwner* pWindowOwner = nullptr;
  PrinterDeviceOwner* pPrinterOwner = nullptr;
  // The brushes of a gradient being drawn: the one selected now and the DC's before it.
  uint16_t hGradientBrush = 0;
  uint16_t hGradientPrevBrush = 0;
};

// The screen's pixels per inch, measured once per task.
Resolution GetScreenResolution();
// A size in a unit, in screen pixels.
Size MapUnitToScreenPixel(const Size& rSize, MapUnit eUnit);
