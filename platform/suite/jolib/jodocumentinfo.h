// JoDocumentInfo: what a storage tells of its document in its summary information (the stream
// "\005SummaryInformation" of the compound-file format), as far as the suite asks: the title.
#pragma once

#include "kutils/string.h"

class JoStorage;

class JoDocumentInfo {
 public:
  const String& GetTitle() const { return aTitle; }
  void SetTitle(const String& rTitle) { aTitle = rTitle; }

  // Reads the summary information of a storage. False, with the title empty, when the storage
  // has none or it cannot be read; a summary without a title reads as an empty title. The
  // title may be in any code page the summary names (1252, UTF-8, UTF-16 or one GLib knows).
  [[nodiscard]] bool Load(JoStorage& rStorage);
  // Writes the summary information into a storage that is open for writing (it is in the
  // file once the storage is committed); false with the storage's error set when it cannot.
  [[nodiscard]] bool Save(JoStorage& rStorage) const;

 private:
  String aTitle;
};
