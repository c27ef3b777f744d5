#include "officefixture.h"

#include "app/application.h"
#include "hostsession.h"
#include "kutils/link.h"
#include "kutils/taskdata.h"
#include "standincensus.h"
#include "win16.h"

void TestOfficeApplication::Init() {
  ++nInitCalls;
  TlvApplication::Init();
  // RunBody is what quits the loop in a normal run. If its link can't be posted, the application
  // quits here and the body is not run.
  if (!Application::PostUserEventLink(Link::Create<&TestOfficeApplication::RunBody>(this), 0))
    Application::Quit();
}

int32_t TestOfficeApplication::RunBody(void*) {
  if (aDuringRun) aDuringRun(*this);
  Application::Quit();
  return 0;
}

OfficeTest::OfficeTest(uint32_t nFeatures) : OfficeTest(nFeatures, win16::MachineConfig{}) {}

OfficeTest::OfficeTest(uint32_t nFeatures, const win16::MachineConfig& rConfig)
    : pSession(std::make_unique<HostSession>(rConfig)) {
  aCensus = StandInCensus();
  pApp = std::make_unique<TestOfficeApplication>(nFeatures);
  bStarted = pSession->Start(HostTask{0, false, pApp.get()});
  pApp->GetCallLog().Enable(true);
}

OfficeTest::~OfficeTest() = default;

void OfficeTest::SetUp() { ASSERT_TRUE(bStarted); }

win16::Machine& OfficeTest::Machine() { return pSession->GetMachine(); }

void OfficeTest::RunMain(std::function<void(TestOfficeApplication&)> aBody) {
  pApp->aDuringRun = std::move(aBody);
  pApp->Main(7, 1);
}

std::vector<std::string> OfficeTest::Steps() const {
  std::vector<std::string> aSteps;
  for (const LoggedCall& r : pApp->GetCallLog().GetCalls()) {
    const std::string& s = r.aStep;
    if (s == "Execute" || s == "State" || s == "Queued" || s == "NotFound" || s == "Macro" ||
        s == "MacroState" || s == "Intercepted" || s == "InterceptedState")
      continue;
    aSteps.push_back(s == "tlv.Install" || s == "tlv.Uninstall" || s == "qim.RegisterSlot"
                         ? s + " " + std::to_string(r.nId)
                         : s);
  }
  return aSteps;
}

void OfficeTest::Pump() {
  while (GetGlobalData() && Application::AnyInput(0xFFFF)) Application::ProcessPendingMessage();
}

void OfficeTest::TearDown() {
  Pump();
  pSession->End();
  pApp.reset();
  EXPECT_EQ(StandInCensus(), aCensus) << "GDI objects, DCs or global blocks left behind";
}

void PrintTo(const LoggedCall& r, std::ostream* pOut) {
  *pOut << "{" << r.aStep << ", " << r.nId << ", " << r.nValue << "}";
}
