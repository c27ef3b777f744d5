// What a graphic needs of the clipboard and of the drag server to be exchanged with other
// programs. Both live in the application layer, which installs its answers in the task's
// output data; until it does, a graphic exchanges nothing.
#pragma once

#include <cstdint>

class Bitmap;
class GDIMetaFile;
class String;

// The library's format ids of bitmaps and metafiles.
constexpr uint32_t GRAPHIC_FORMAT_BITMAP = 2;
constexpr uint32_t GRAPHIC_FORMAT_METAFILE = 3;
// The private format of bitmap graphics, transparent or animated: the graphic stream.
inline constexpr const char* GRAPHIC_FORMAT_NAME = "KNXB (Kenvira Bitmap/Animation)";

class GraphicClipboard {
 public:
  // The id of a format name; 0 when it cannot be registered.
  virtual uint32_t RegisterFormat(const String& rName) = 0;
  virtual bool HasFormat(uint32_t nId) = 0;
  virtual uint32_t GetDataLength(uint32_t nId) = 0;
  virtual bool GetData(void* pBuffer, uint32_t nLen, uint32_t nId) = 0;
  virtual bool SetData(const void* pData, uint32_t nLen, uint32_t nId) = 0;
  virtual bool SetBitmap(const Bitmap& rBitmap) = 0;
  virtual Bitmap GetBitmap() = 0;
  virtual bool SetGDIMetaFile(const GDIMetaFile& rMtf) = 0;
  virtual bool GetGDIMetaFile(GDIMetaFile& rMtf) = 0;

 protected:
  ~GraphicClipboard() = default;
};

class GraphicDragFormats {
 public:
  // Whether item n of the drag server holds data of the format.
  virtual bool HasFormat(uint16_t nItem, uint32_t nId) = 0;

 protected:
  ~GraphicDragFormats() = default;
};

// The task's answers, null while there are none. The application layer sets them; null takes
// them away.
GraphicClipboard* GetGraphicClipboard();
GraphicDragFormats* GetGraphicDragFormats();
void SetGraphicExchange(GraphicClipboard* pClipboard, GraphicDragFormats* pDragFormats);
