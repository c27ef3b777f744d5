// DocumentInfo: what the framework tells of a document besides its content: the title, the
// creation stamp (who made it and when), three user fields of a key and a value each, and the
// name of the frame it is to be shown in. The title travels with the document's storage (its
// summary information); the rest lives while the document does.
#pragma once

#include <cstdint>

#include "kutils/date.h"
#include "kutils/string.h"
#include "kutils/time.h"

class JoStorage;

constexpr uint16_t DOCUMENTINFO_USER_FIELDS = 3;

struct DocumentStamp {
  String aName;
  Date aDate = Date(0u);
  Time aTime = Time(0);
};

class DocumentInfo {
 public:
  const String& GetTitle() const { return aTitle; }
  void SetTitle(const String& rTitle) { aTitle = rTitle; }
  const DocumentStamp& GetCreated() const { return aCreated; }
  void SetCreated(const DocumentStamp& rStamp) { aCreated = rStamp; }
  // Fields 0 to 2; other numbers read empty and change nothing.
  String GetUserKey(uint16_t nField) const;
  String GetUserValue(uint16_t nField) const;
  void SetUserKey(uint16_t nField, const String& rKey);
  void SetUserValue(uint16_t nField, const String& rValue);
  const String& GetTargetFrame() const { return aTargetFrame; }
  void SetTargetFrame(const String& rName) { aTargetFrame = rName; }

  // The title of the storage's summary information; false, with the title empty, when it has
  // none or it cannot be read.
  [[nodiscard]] bool Load(JoStorage& rStorage);
  // Writes the title into a storage open for writing.
  [[nodiscard]] bool Save(JoStorage& rStorage) const;

 private:
  String aTitle;
  DocumentStamp aCreated;
  String aUserKeys[DOCUMENTINFO_USER_FIELDS];
  String aUserValues[DOCUMENTINFO_USER_FIELDS];
  String aTargetFrame;
};
