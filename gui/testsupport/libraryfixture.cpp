/*
 * Wraps each test in a host session and checks that it leaves nothing behind. The constructor
 * takes the census before it starts the library, and SetUp stops a test whose start failed.
 * TearDown ends the session first and only then counts again.
 */
#include "libraryfixture.h"

#include "app/application.h"
#include "app/librarystart.h"
#include "hostsession.h"
#include "standincensus.h"

class RecordingApplication final : public Application {
 public:
  void Exception(uint16_t nCode) override { aCodes.push_back(nCode); }
  std::vector<uint16_t> aCodes;
};

void StartTestProgram() { LibMain(0, 0, 0, nullptr); }

LibraryTest::LibraryTest(const win16::MachineConfig& rConfig, const LibraryTestTask& rTask)
    : pApplication(std::make_unique<RecordingApplication>()),
      pSession(std::make_unique<HostSession>(rConfig)),
      aTask(rTask) {
  // Started here, so that the fixtures built on this one find the library running.
  aCensus = StandInCensus();
  if (aTask.bStart) {
    // Only notes the failure; the ASSERT in SetUp is what keeps the test body from running.
    EXPECT_TRUE(StartLibrary());
  }
}

// Defined here because the unique_ptr members need the complete types to delete them.
LibraryTest::~LibraryTest() = default;

void LibraryTest::SetUp() { ASSERT_TRUE(!aTask.bStart || pSession->IsStarted()); }

void LibraryTest::TearDown() {
  // Also runs after a test that called EndLibrary itself, so the session's End can be called
  // twice.
  EndLibrary();
  EXPECT_EQ(StandInCensus(), aCensus) << "GDI objects, DCs or global blocks left behind";
}

bool LibraryTest::StartLibrary() {
  return pSession->Start(HostTask{aTask.hPrevInstance, aTask.bMDIMode, pApplication.get()});
}

void LibraryTest::EndLibrary() { pSession->End(); }

win16::Machine& LibraryTest::Machine() { return pSession->GetMachine(); }

std::vector<uint16_t>& LibraryTest::Exceptions() { return pApplication->aCodes; }
