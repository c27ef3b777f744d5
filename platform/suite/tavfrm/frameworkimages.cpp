/*
 * Loads bitmaps from the resource library on demand and keeps the results by id, empty ones
 * included, so that a missing image is looked up once.
 */
#include "tavfrm/frameworkimages.h"

#include <new>

#include "foundation/bitmap.h"
#include "foundation/color.h"
#include "foundation/resourcemanager.h"
#include "kutils/taskdata.h"

FrameworkImages::FrameworkImages() = default;

FrameworkImages::~FrameworkImages() { Release(); }

void FrameworkImages::Release() {
  aImages.clear();
  pResources.reset();
  // Lets the next GetImage open the library again.
  bTried = false;
}

Image FrameworkImages::GetImage(uint16_t nId) {
  if (auto it = aImages.find(nId); it != aImages.end()) return it->second;
  // bTried is set only once the global data exist, so an earlier call does not use up the single
  // attempt; a failed one stands until Release.
  if (!bTried && GetGlobalData()) {
    bTried = true;
    pResources.reset(new (std::nothrow) ResourceManager("TAVFRES"));
    if (pResources && !pResources->GetLibrary()) pResources.reset();
  }
  if (!pResources) return Image();
  ResourceId aId(nId, pResources.get());
  aId.SetType(WindowType::Bitmap);
  if (!pResources->IsAvailable(aId)) {
    aImages.emplace(nId, Image());
    return Image();
  }
  const Bitmap aBitmap(aId);
  Image aImage = aBitmap.IsEmpty() ? Image() : Image(aBitmap, Color(COL_LIGHTMAGENTA));
  aImages.emplace(nId, aImage);
  return aImage;
}

bool FrameworkImages::HasImage(uint16_t nId) { return !GetImage(nId).IsEmpty(); }
