// QimObject: an object of the dialogs library whose inside the office module never sees (its
// module objects). It logs "new qim.KIND" and "delete qim.KIND".
#pragma once

#include <string>

class QimObject {
 public:
  explicit QimObject(const char* pKind);
  QimObject(const QimObject&) = delete;
  QimObject& operator=(const QimObject&) = delete;
  virtual ~QimObject();

  const std::string& GetKind() const { return aKind; }

 private:
  std::string aKind;
};
