// The file behind a storage and everything inside it: its element tree, read once when the
// file is opened, and what commit writes.
#pragma once

#include <gsf/gsf-fwd.h>

#include <cstdint>
#include <filesystem>

#include "file/joelement.h"
#include "kutils/countedobject.h"
#include "kutils/string.h"

namespace jo {

class File final : public CountedObject {
 public:
  // Opens a file (a DOS path) as the mode says (jomode.h). Answers 0 with rpFile set, or the
  // error code (the utility library's ERRCODE_IO_*) with rpFile null.
  [[nodiscard]] static uint32_t Open(const String& rName, uint16_t nMode, uint16_t nVersion,
                                     bool bTransacted, CountedRef<File>& rpFile);
  ~File() override;

  Element& GetRoot() { return *pRoot; }
  // True when the file is open for writing: a database document never is.
  bool IsWritable() const { return bWritable; }
  void SetModified() { bModified = true; }
  // Elements of the file, for its limit: counted as they are read, made and emptied.
  uint32_t GetElementCount() const { return nElements; }
  void AddElements(int64_t nDelta) { nElements = static_cast<uint32_t>(nElements + nDelta); }
  // Writes the element tree into the file's place, whole or not at all. Answers 0 or the
  // error code; with nothing changed there is nothing to write.
  [[nodiscard]] uint32_t Commit();

 private:
  File() = default;
  [[nodiscard]] uint32_t Read(GsfInput* pInput);

  std::filesystem::path aHost;
  CountedRef<Element> pRoot;
  GsfInfile* pInfile = nullptr;  // the file as read; its elements are the sources
  uint32_t nElements = 0;
  uint16_t nVersion = 3;
  bool bWritable = false;
  bool bTransacted = true;
  bool bModified = false;
};

// Whether a name can be an element's (jomode.h).
bool IsValidName(const String& rName);

}  // namespace jo
