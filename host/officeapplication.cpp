/*
 * Gives the office application a main window and one round of work after its start. Init makes the
 * window and posts Finish as a user event; Finish carries out what the constructor and the setters
 * asked for, drops the window and quits. The outcome stays in aFailure for the caller to read
 * afterwards.
 */
#include "officeapplication.h"

#include <cstdio>

#include "app/systemwindow.h"
#include "app/tlvbridgereport.h"
#include "core/tbxmodule.h"
#include "kutils/link.h"
#include "mqlib/mqrunner.h"
#include "win16.h"

namespace {

constexpr uint16_t kMainStyle =
    WB_APP | WB_MOVEABLE | WB_SIZEABLE | WB_MINABLE | WB_MAXABLE | WB_CLOSEABLE | WB_CLIPCHILDREN;

}  // namespace

HostOfficeApplication::HostOfficeApplication(uint32_t nFeatures, const MqScript* pScript,
                                             std::string aPicture,
                                             std::function<void(const std::string&)> aOutput)
    : TlvApplication(nFeatures),
      pMacro(pScript),
      aPicturePath(std::move(aPicture)),
      aPrint(std::move(aOutput)) {}

HostOfficeApplication::~HostOfficeApplication() = default;

void HostOfficeApplication::Init() {
  TlvApplication::Init();
  pMainWindow = std::make_unique<WorkWindow>(nullptr, kMainStyle);
  pMainWindow->SetText(String("Tolvane"));
  pMainWindow->SetPositionAndSize(Point(0, 0), Size(640, 480));
  pMainWindow->Show();
  if (pMacro) InitMacroObjects();
  // Posted and not called, so the work runs from the message loop once Init has returned. Finish
  // is also what quits, so when posting fails the application has to be ended here.
  if (!Application::PostUserEventLink(Link::Create<&HostOfficeApplication::Finish>(this), 0)) {
    aFailure = "the start's end could not be posted";
    Application::Quit();
  }
}

void HostOfficeApplication::SetReport(std::vector<std::string> aLoadNames) {
  bReport = true;
  aLoad = std::move(aLoadNames);
}

// The order matters: steps, report and macro come first, so the picture shows the window as they
// left it.
int32_t HostOfficeApplication::Finish(void*) {
  bRan = true;
  if (aSteps && pMainWindow) aSteps(*pMainWindow);
  if (bReport) {
    for (const std::string& rLine : DescribeBridges(*this)) aPrint(rLine);
    for (const std::string& rName : aLoad) {
      bool bLoaded = false;
      // A false answer means an unknown name and ends the list. A known module that did not load
      // is only printed as "no module", and the loop goes on.
      if (!LoadBridgeModule(rName, bLoaded)) {
        aFailure = "there is no module \"" + rName + "\" to load";
        break;
      }
      aPrint("load " + rName + ": " + (bLoaded ? "loaded" : "no module"));
      for (const std::string& rLine : DescribeBridges(*this)) aPrint(rLine);
    }
  }
  if (pMacro) {
    MqRunner aRunner([this](const String& rLine) { aPrint(rLine.GetStr()); });
    String aMessage;
    if (!aRunner.Run(*pMacro, aMessage)) aFailure = aMessage.GetStr();
  }
  // The picture is written after a failed macro too, but the first failure is the one kept.
  if (!aPicturePath.empty() && !win16::SaveScreenPng(aPicturePath) && aFailure.empty())
    aFailure = "the picture could not be written to " + aPicturePath;
  // The window goes while the application is still running, ahead of Quit.
  pMainWindow.reset();
  Application::Quit();
  return 0;
}

void HostOfficeApplication::Exception(uint16_t nCode) {
  std::fprintf(stderr, "knhost: the library cannot go on (exception 0x%04X)\n", nCode);
}

TbxModule* HostOfficeApplication::GetDatabaseEngine() {
  return static_cast<TbxModule*>(GetDatabaseModule());
}
