// What the message file target's entry and seeds share: one session per process with a
// framework application and the message document type registered, and the folder C:\FUZZ.
#pragma once

#include <memory>

#include "tavfrm/documentfactory.h"
#include "tavfrm/frameworkapplication.h"

namespace messagefuzz {

class Session {
 public:
  static Session& Get();
  ~Session();
  DocumentFactory& Factory() { return *pFactory; }
  // Writes the bytes as C:\FUZZ\IN.LTM.
  void Write(const uint8_t* pData, size_t nSize);

 private:
  Session();
  std::unique_ptr<class HostSession> pHost;
  std::unique_ptr<FrameworkApplication> pApp;
  std::unique_ptr<DocumentFactory> pFactory;
};

}  // namespace messagefuzz
