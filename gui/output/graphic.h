// Graphic: the value applications use for a picture of any kind: a bitmap (transparent by a
// colour or a mask, perhaps animated), a metafile, raw data the library cannot draw, or the
// placeholder. Copies share the data until one of them changes it; data holding an animation
// is copied at once, so that every copy plays on its own. The data may be swapped out to a
// file and read back (graphicstream.h); it then keeps its kind and preferred size only.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/bitmap.h"
#include "foundation/color.h"
#include "foundation/mapmode.h"
#include "kutils/globalmemory.h"
#include "kutils/persistentobject.h"
#include "kutils/point.h"
#include "kutils/size.h"
#include "kutils/string.h"
#include "output/gdimetafile.h"
#include "output/graphicbitmap.h"

class Animation;
class Font;
class OutputDevice;
class Stream;

enum GraphicType : uint16_t {
  GRAPHIC_NONE = 0,
  GRAPHIC_BITMAP = 1,
  GRAPHIC_GDIMETAFILE = 2,
  // A metafile that carries a native Windows metafile.
  GRAPHIC_WINMETAFILE = 3,
  // Raw data held as bytes.
  GRAPHIC_NATIVE_FIRST = 4,
  GRAPHIC_NATIVE_LAST = 6,
  GRAPHIC_DEFAULT = 7,
};

// Raw bytes of a graphic the library cannot draw, shared by copies.
struct NativeGraphicData {
  uint16_t nRefCount = 1;
  uint32_t nLength = 0;
  GlobalHandle hMemory = 0;
  uint8_t* pBytes = nullptr;
};

// The temporary file a graphic was swapped out to, shared by copies; the last one deletes it.
struct SwapFileRef {
  uint16_t nRefCount = 1;
  String aFileName;
};

struct GraphicImpl {
  GraphicImpl() = default;
  GraphicImpl(const GraphicImpl&) = delete;
  GraphicImpl& operator=(const GraphicImpl&) = delete;
  virtual ~GraphicImpl();

  // A copy for copy on write: the attached data is shared, the animation copied; null when
  // memory runs out.
  static GraphicImpl* Clone(const GraphicImpl& r);
  // Bitmap, metafile, animation, native data, preferred size and map mode go.
  void ClearPicture();
  void ReleaseSwapFile();
  void ReleaseNativeData();
  // Shares the other's native data (count + 1).
  void ShareNativeData(NativeGraphicData* p);
  void ShareSwapFile(SwapFileRef* p);

  GDIMetaFile aMetaFile;
  GraphicBitmap aBitmap;
  std::unique_ptr<Animation> pAnimation;
  SwapFileRef* pSwapFile = nullptr;
  NativeGraphicData* pNativeData = nullptr;
  Size aPrefSize;
  MapMode aPrefMapMode;
  uint16_t nType = GRAPHIC_NONE;
  String aLinkName;
  uint32_t nLinkOffset = 0;
  uint16_t nRefCount = 1;
  uint8_t bSwappedOut = 0;
  uint8_t bSwappingIn = 0;
};

class Graphic : public PersistentObject {
 public:
  Graphic();
  explicit Graphic(const Bitmap& rBitmap);
  Graphic(const Bitmap& rBitmap, const Bitmap& rMask);
  Graphic(const Bitmap& rBitmap, const Color& rTransparentColor);
  explicit Graphic(const GraphicBitmap& rBitmap);
  explicit Graphic(const GDIMetaFile& rMtf);
  explicit Graphic(const Animation& rAnimation);
  Graphic(const Graphic& r);
  ~Graphic() override;
  Graphic& operator=(const Graphic& r);

  // The kind of picture (the persistent class's own GetType answers its type id).
  GraphicType GetGraphicType() const;
  bool IsSupported() const;
  bool IsTransparent() const;
  bool IsAnimated() const;
  bool IsSwappedOut() const { return pImpl && pImpl->bSwappedOut; }
  Size GetPrefSize() const;
  MapMode GetPrefMapMode() const;

  Bitmap GetBitmap() const;
  GraphicBitmap GetGraphicBitmap() const;
  Bitmap GetMaskBitmap() const;
  Color GetTransparentColor() const;
  const GDIMetaFile* GetMetaFile() const { return pImpl ? &pImpl->aMetaFile : nullptr; }
  const Animation* GetAnimation() const { return pImpl ? pImpl->pAnimation.get() : nullptr; }

  // Never equal: different kinds, none, the placeholder (not even to itself).
  bool IsEqual(const Graphic& r) const;
  bool IsSameData(const Graphic& r) const { return pImpl == r.pImpl; }

  void Clear();
  void SetDefaultType();
  bool StartAnimation(OutputDevice& rDevice, const Point& rPos, uint32_t nCallerValue = 0);
  bool StartAnimation(OutputDevice& rDevice, const Point& rPos, const Size& rSize,
                      uint32_t nCallerValue = 0);
  bool StopAnimation(OutputDevice& rDevice, uint32_t nCallerValue = 0);

  // Nothing for unsupported kinds and while swapped out.
  void Draw(OutputDevice& rDevice, const Point& rPos) const;
  void DrawScaled(OutputDevice& rDevice, const Point& rPos, const Size& rSize) const;
  // The placeholder: an engraved frame with the bitmap and the text in it, or a light red
  // cross when neither a bitmap nor a font is given.
  static void DrawDefault(OutputDevice& rDevice, const String* pText, Font* pFont,
                          const Bitmap* pBitmap, const Point& rPos, const Size& rSize);

  // The native form: a 44-byte header before the graphic stream or the raw data. With
  // bConvert a native Windows metafile is written as the library's actions.
  [[nodiscard]] bool WriteNative(Stream& rStream, bool bConvert) const;
  // With bLink only the header is read and the data is left in a file (the link file, or a
  // temporary copy) to be swapped in when needed.
  [[nodiscard]] bool ReadNative(Stream& rStream, bool bLink);
  [[nodiscard]] bool SwapOut();
  // Without a stream the picture is only let go.
  [[nodiscard]] bool SwapOutTo(Stream* pStream, bool bConvert);
  [[nodiscard]] bool SwapIn();
  [[nodiscard]] bool SwapInFrom(Stream* pStream);
  // The file that holds this graphic's native form, and where.
  void SetLink(const String& rFileName, uint32_t nOffset);
  const String& GetLinkName() const;
  // The temporary file the picture went to, empty when none.
  String GetSwapFileName() const;

  // The clipboard and the drag server.
  [[nodiscard]] bool Copy() const;
  [[nodiscard]] bool Paste();
  static bool HasClipboardFormat();
  static bool HasDragFormat(uint16_t nItem);

  // The persistent class.
  PersistentTypeId GetType() const override { return StaticType(); }
  bool IsA(PersistentTypeId nType) const override;
  void Load(Stream& rStream) override;
  void Save(Stream& rStream) const override;
  void Assign(const PersistentObject& rObject) override;
  static PersistentTypeId StaticType() { return &CreateInstance; }

  // Copy on write; false when the data cannot be had (nothing may change then).
  [[nodiscard]] bool MakeUnique();
  GraphicImpl* GetImpl() const { return pImpl; }

 private:
  friend Stream& ReadGraphic(Stream& rStream, Graphic& rGraphic);
  static PersistentObject* CreateInstance();
  explicit Graphic(GraphicImpl* pNewImpl) : pImpl(pNewImpl) {}
  static void Release(GraphicImpl* p);
  const GraphicBitmap* BitmapOf() const;
  bool IsDrawable() const;

  GraphicImpl* pImpl = nullptr;
};

// The colour of a graphic without one: no entry, black.
const Color& GetNoTransparentColor();
// The kind of graphic a metafile makes: 3 when it carries a native Windows metafile, else 2.
GraphicType GetMetaFileGraphicType(const GDIMetaFile& rMtf);
