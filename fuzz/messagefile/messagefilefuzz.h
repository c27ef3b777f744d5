// What the message file target's entry and seeds share: one session per process with a
// framework application and the message document type registered, and the folder C:\FUZZ.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>

#include "hostsession.h"
#include "kutils/filesystem.h"
#include "services/mail/messageregistration.h"
#include "tavfrm/documentfactory.h"
#include "tavfrm/frameworkapplication.h"
#include "win16.h"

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
  std::unique_ptr<HostSession> pHost;
  std::unique_ptr<FrameworkApplication> pApp;
  std::unique_ptr<DocumentFactory> pFactory;
};

inline void SessionCheck(bool bHolds) {
  if (!bHolds) std::abort();
}

inline Session& Session::Get() {
  static Session aSession;
  return aSession;
}

inline Session::Session() : pHost(std::make_unique<HostSession>(win16::MachineConfig{})) {
  pApp = std::make_unique<FrameworkApplication>();
  SessionCheck(pHost->Start(HostTask{0, false, pApp.get()}));
  pFactory = RegisterMessageDocFactory(0);
  SessionCheck(pFactory != nullptr);
  SessionCheck(MakeDirectories("C:\\FUZZ"));
}

inline Session::~Session() {
  pFactory.reset();
  pHost->End();
  pApp.reset();
}

inline void Session::Write(const uint8_t* pData, size_t nSize) {
  std::ofstream(pHost->GetMachine().Root() / "c" / "FUZZ" / "IN.LTM",
                std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(pData), static_cast<std::streamsize>(nSize));
}


}  // namespace messagefuzz
