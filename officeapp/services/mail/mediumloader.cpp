/*
 * Ties a data loader to the medium whose stream it fetches through a callback. The callback holds
 * a bare pointer to the medium, so the medium has to outlive the loader.
 */
#include "services/mail/mediumloader.h"

#include <new>

#include "kotlib/dataloader.h"
#include "tavfrm/medium.h"

MediumLoader::~MediumLoader() {
  // The loader reads the medium's stream: it goes first.
  pLoader.reset();
  pMedium.reset();
}

MediumLoader* CreateMediumLoader() { return new (std::nothrow) MediumLoader; }

DataLoader* OpenMediumLoader(const String& rUrl, const String& rReferrer, MediumLoader* pPair) {
  if (!pPair) return nullptr;
  // A pair opened before drops its old loader first, because that loader's callback still points
  // at the medium replaced next.
  pPair->pLoader.reset();
  pPair->pMedium.reset(new (std::nothrow) Medium(rUrl, MEDIUM_MODE_READ));
  Medium* pMedium = pPair->pMedium.get();
  if (!pMedium) return nullptr;
  if (!rReferrer.IsEmpty()) pMedium->SetReferrer(rReferrer);
  pPair->pLoader.reset(new (std::nothrow) DataLoader(pMedium->GetUrl(),
                                                     [pMedium] { return pMedium->GetInStream(); }));
  if (!pPair->pLoader) return nullptr;
  if (!pPair->pLoader->Start()) {
    pPair->pLoader.reset();
    return nullptr;
  }
  return pPair->pLoader.get();
}

void DeleteMediumLoader(MediumLoader* pPair) { delete pPair; }
