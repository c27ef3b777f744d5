// DataLoader: the loading of a location's data for whoever asks for it: the owner answers the
// stream to read from through the data callback, and Start hands it to the loader. Loading
// here is reading the stream from its start; the loader keeps the stream it was given (not
// owning it) and the count of bytes it found.
#pragma once

#include <cstdint>
#include <functional>

#include "kutils/string.h"

class Stream;

class DataLoader {
 public:
  using DataCallback = std::function<Stream*()>;

  DataLoader(const String& rNewUrl, DataCallback aNewData);
  DataLoader(const DataLoader&) = delete;
  DataLoader& operator=(const DataLoader&) = delete;
  ~DataLoader();

  const String& GetUrl() const { return aUrl; }
  // False when the callback answers no stream or the stream reports an error.
  bool Start();
  bool IsStarted() const { return bStarted; }
  Stream* GetStream() const { return pStream; }
  uint32_t GetSize() const { return nSize; }

 private:
  String aUrl;
  DataCallback aData;
  Stream* pStream = nullptr;
  uint32_t nSize = 0;
  bool bStarted = false;
};
