#include "frameworkfixture.h"

#include "app/application.h"
#include "hostsession.h"
#include "kutils/taskdata.h"
#include "standincensus.h"
#include "win16.h"

void TestApplication::Init() {
  ++nInitCalls;
  if (aOnInit) aOnInit(*this);
}

FrameworkTest::FrameworkTest(uint32_t nFeatures)
    : pSession(std::make_unique<HostSession>(win16::MachineConfig{})) {
  aCensus = StandInCensus();
  pApp = std::make_unique<TestApplication>(nFeatures);
  bStarted = pSession->Start(HostTask{0, false, pApp.get()});
  pApp->GetCallLog().Enable(true);
}

FrameworkTest::~FrameworkTest() = default;

void FrameworkTest::SetUp() { ASSERT_TRUE(bStarted); }

void FrameworkTest::Pump() {
  // The library's loop, which delivers the user events posted to the task.
  while (GetGlobalData() && Application::AnyInput(0xFFFF)) Application::ProcessPendingMessage();
}

void FrameworkTest::TearDown() {
  Pump();
  // Frames and documents left open are closed while the library still runs, as a run's end
  // closes them.
  pApp->GetDesktop().CloseAll();
  Pump();
  pSession->End();
  pApp.reset();
  EXPECT_EQ(StandInCensus(), aCensus) << "GDI objects, DCs or global blocks left behind";
}

void PrintTo(const LoggedCall& r, std::ostream* pOut) {
  *pOut << "{" << r.aStep << ", " << r.nId << ", " << r.nValue << "}";
}

void PrintTo(const String& r, std::ostream* pOut) { *pOut << '"' << r.GetStr() << '"'; }
