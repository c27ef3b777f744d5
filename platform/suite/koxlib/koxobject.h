// KoxObject: an object of the GUI-extension library whose inside the office module never sees:
// its three module objects, the helper kept in the shared objects, the temporary object of the
// start. It logs "new kox.KIND" and "delete kox.KIND".
#pragma once

#include <string>

class KoxObject {
 public:
  explicit KoxObject(const char* pKind);
  KoxObject(const KoxObject&) = delete;
  KoxObject& operator=(const KoxObject&) = delete;
  virtual ~KoxObject();

  const std::string& GetKind() const { return aKind; }

 private:
  std::string aKind;
};
