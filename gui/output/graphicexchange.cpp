#include "output/graphicexchange.h"

#include "kutils/globalmemory.h"
#include "kutils/memorystream.h"
#include "output/animation.h"
#include "output/graphic.h"
#include "output/graphicstream.h"
#include "output/outputdata.h"

// The application layer answers for its clipboard here once the clipboard exists; until then
// there is none, and a graphic neither copies, pastes nor sees a clipboard format.
GraphicClipboard* GetGraphicClipboard() {
  const OutputData* pData = GetOutputData();
  return pData ? pData->pGraphicClipboard : nullptr;
}

// The application layer answers for its drag server's formats here once the drag server
// exists; until then there is none, and a graphic sees no drag format.
GraphicDragFormats* GetGraphicDragFormats() {
  const OutputData* pData = GetOutputData();
  return pData ? pData->pGraphicDragFormats : nullptr;
}

void SetGraphicExchange(GraphicClipboard* pClipboard, GraphicDragFormats* pDragFormats) {
  OutputData* pData = GetOutputData();
  if (!pData) return;
  pData->pGraphicClipboard = pClipboard;
  pData->pGraphicDragFormats = pDragFormats;
}

namespace {

// The private format's id, registered on first use and kept for the task; 0 when it cannot be.
uint32_t GraphicFormat(GraphicClipboard& rClipboard) {
  OutputData* pData = GetOutputData();
  if (!pData) return 0;
  if (!pData->nGraphicFormat)
    pData->nGraphicFormat = rClipboard.RegisterFormat(String(GRAPHIC_FORMAT_NAME));
  return pData->nGraphicFormat;
}

}  // namespace

bool Graphic::Copy() const {
  GraphicClipboard* pClipboard = GetGraphicClipboard();
  if (!pClipboard || !IsSupported() || pImpl->bSwappedOut) return false;
  switch (pImpl->nType) {
    case GRAPHIC_BITMAP: {
      if (!IsAnimated() && !IsTransparent()) return pClipboard->SetBitmap(pImpl->aBitmap.aBitmap);
      const uint32_t nFormat = GraphicFormat(*pClipboard);
      if (!nFormat) return false;
      MemoryStream aStream;
      WriteGraphic(aStream, *this);
      if (aStream.HasError()) return false;
      return pClipboard->SetData(aStream.GetBuffer(), aStream.GetEnd(), nFormat);
    }
    case GRAPHIC_GDIMETAFILE:
    case GRAPHIC_WINMETAFILE: return pClipboard->SetGDIMetaFile(pImpl->aMetaFile);
    default: return false;
  }
}

bool Graphic::Paste() {
  GraphicClipboard* pClipboard = GetGraphicClipboard();
  if (!pClipboard || !MakeUnique()) return false;
  const uint32_t nFormat = GraphicFormat(*pClipboard);
  if (nFormat && pClipboard->HasFormat(nFormat)) {
    const uint32_t nLen = pClipboard->GetDataLength(nFormat);
    if (!nLen) return false;
    GlobalMemoryProvider& rMemory = GetGlobalMemory();
    const GlobalHandle hBlock = rMemory.Alloc(GLOBALMEM_MOVEABLE | GLOBALMEM_ZEROINIT, nLen);
    void* pBlock = hBlock ? rMemory.Lock(hBlock) : nullptr;
    bool bDone = false;
    if (pBlock && pClipboard->GetData(pBlock, nLen, nFormat)) {
      MemoryStream aStream(static_cast<const void*>(pBlock), nLen);
      ReadGraphic(aStream, *this);
      bDone = !aStream.HasError();
    }
    if (pBlock) rMemory.Unlock(hBlock);
    if (hBlock) rMemory.Free(hBlock);
    return bDone;
  }
  if (pClipboard->HasFormat(GRAPHIC_FORMAT_METAFILE)) {
    pImpl->aMetaFile.Clear();
    pImpl->pAnimation.reset();
    pImpl->aBitmap.Clear();
    (void)pClipboard->GetGDIMetaFile(pImpl->aMetaFile);
    pImpl->nType = GetMetaFileGraphicType(pImpl->aMetaFile);
    return true;
  }
  if (pClipboard->HasFormat(GRAPHIC_FORMAT_BITMAP)) {
    pImpl->aMetaFile.Clear();
    pImpl->pAnimation.reset();
    pImpl->aBitmap = GraphicBitmap(pClipboard->GetBitmap());
    pImpl->nType = GRAPHIC_BITMAP;
    return true;
  }
  return false;
}

bool Graphic::HasClipboardFormat() {
  GraphicClipboard* pClipboard = GetGraphicClipboard();
  if (!pClipboard) return false;
  const uint32_t nFormat = GraphicFormat(*pClipboard);
  return (nFormat && pClipboard->HasFormat(nFormat)) ||
         pClipboard->HasFormat(GRAPHIC_FORMAT_METAFILE) ||
         pClipboard->HasFormat(GRAPHIC_FORMAT_BITMAP);
}

bool Graphic::HasDragFormat(uint16_t nItem) {
  GraphicDragFormats* pDrag = GetGraphicDragFormats();
  GraphicClipboard* pClipboard = GetGraphicClipboard();
  if (!pDrag) return false;
  // The private format's id comes from the clipboard's registration.
  const uint32_t nFormat = pClipboard ? GraphicFormat(*pClipboard) : 0;
  return (nFormat && pDrag->HasFormat(nItem, nFormat)) ||
         pDrag->HasFormat(nItem, GRAPHIC_FORMAT_METAFILE) ||
         pDrag->HasFormat(nItem, GRAPHIC_FORMAT_BITMAP);
}
