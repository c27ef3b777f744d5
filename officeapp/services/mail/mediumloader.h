// The medium loader the suite's other modules use to load a location: a framework medium of
// the URL and a loader of the GUI utilities that reads the medium's stream. Exported.
#pragma once

#include <memory>

#include "kutils/string.h"

class DataLoader;
class Medium;

struct MediumLoader {
  std::unique_ptr<Medium> pMedium;
  std::unique_ptr<DataLoader> pLoader;
  ~MediumLoader();
};

// An empty pair; null when memory runs out.
MediumLoader* CreateMediumLoader();
// Opens the URL (for reading, with the referrer when one is given) and starts a loader of it;
// the loader, or null (a loader that did not start is deleted).
DataLoader* OpenMediumLoader(const String& rUrl, const String& rReferrer, MediumLoader* pPair);
// Deletes both objects and the pair.
void DeleteMediumLoader(MediumLoader* pPair);
