/*
 * Obtains a stream through the owner's callback, reads it through once to count its bytes, and
 * rewinds it so that a later reader finds it at the start.
 */
#include "kotlib/dataloader.h"

#include <utility>

#include "kutils/stream.h"

DataLoader::DataLoader(const String& rNewUrl, DataCallback aNewData)
    : aUrl(rNewUrl), aData(std::move(aNewData)) {}

DataLoader::~DataLoader() = default;

bool DataLoader::Start() {
  pStream = aData ? aData() : nullptr;
  if (!pStream || pStream->GetError() != 0) return false;
  pStream->Seek(0);
  char aBuffer[4096];
  nSize = 0;
  for (uint32_t nRead; (nRead = pStream->Read(aBuffer, sizeof aBuffer)) != 0;) nSize += nRead;
  pStream->Seek(0);
  bStarted = pStream->GetError() == 0;
  return bStarted;
}
