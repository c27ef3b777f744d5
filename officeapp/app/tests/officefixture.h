// The application layer's tests run the office application's Main on a fresh machine with the
// GUI library started as the host starts it. The test's application runs a body of the test
// from the message loop once Init is done, then quits; the call log is on from the start.
// When a test ends, the library ends, and the machine's GDI objects, DCs and global blocks
// must be as many as before the start.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/tlvapplication.h"
#include "tavfrm/calllog.h"

class HostSession;
class TbxModule;
namespace win16 {
class Machine;
struct MachineConfig;
}

class TestOfficeApplication final : public TlvApplication {
 public:
  using TlvApplication::TlvApplication;
  void Init() override;
  TbxModule* GetDatabaseEngine() override { return pEngine; }
  void Exception(uint16_t nCode) override { aExceptions.push_back(nCode); }

  // Runs from the message loop after Init; the application quits after it.
  std::function<void(TestOfficeApplication&)> aDuringRun;
  uint16_t nInitCalls = 0;
  // The database module the application hands out (none by default).
  TbxModule* pEngine = nullptr;
  std::vector<uint16_t> aExceptions;

 private:
  int32_t RunBody(void*);
};

class OfficeTest : public ::testing::Test {
 protected:
  explicit OfficeTest(uint32_t nFeatures = 0);
  // On a machine of its own configuration (another module folder).
  OfficeTest(uint32_t nFeatures, const win16::MachineConfig& rConfig);
  ~OfficeTest() override;
  void SetUp() override;
  void TearDown() override;

  TestOfficeApplication& App() { return *pApp; }
  CallLog& Log() { return pApp->GetCallLog(); }
  win16::Machine& Machine();
  // Main with the body run inside the application's run.
  void RunMain(std::function<void(TestOfficeApplication&)> aBody = {});
  // The steps of the log in order ("new kox.Module1", "Init", ...), those of the dispatcher
  // and the bindings left out.
  std::vector<std::string> Steps() const;
  static void Pump();

 private:
  std::unique_ptr<HostSession> pSession;
  std::unique_ptr<TestOfficeApplication> pApp;
  std::vector<int64_t> aCensus;
  bool bStarted = false;
};

void PrintTo(const LoggedCall& r, std::ostream* pOut);
