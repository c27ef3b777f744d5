// HostOfficeApplication: the host's office application: the office module's application with
// the host's main window, which answers the database module from the module's stand-in in
// its slot. After Init it posts the end of its start: with a macro script it sets up the
// application's macro objects and runs the script, printing each "print" line; with a picture
// to write, it writes the screen with the main window; asked for a report, it prints what the
// module bridges hold, loading the modules asked for; then the application quits.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/tlvapplication.h"

class MqScript;
class WorkWindow;

class HostOfficeApplication final : public TlvApplication {
 public:
  // The script and the output outlive the application; null script: no macro, empty path:
  // no picture.
  HostOfficeApplication(uint32_t nFeatures, const MqScript* pScript, std::string aPicture,
                        std::function<void(const std::string&)> aOutput);
  ~HostOfficeApplication() override;

  // Instead of the macro and the picture: the bridges' report after the start, and again
  // after loading each module named ("chart", "image", "formula", "database").
  void SetReport(std::vector<std::string> aLoadNames);
  // Instead of the macro and the picture: the steps, run from the message loop once the
  // application has started, on its main window.
  void SetSteps(std::function<void(WorkWindow&)> aNewSteps) { aSteps = std::move(aNewSteps); }

  void Init() override;
  void Exception(uint16_t nCode) override;
  TbxModule* GetDatabaseEngine() override;

  // Whether the start's end ran, and what failed in it (the macro, the picture).
  bool HasRun() const { return bRan; }
  bool HasFailed() const { return !aFailure.empty(); }
  const std::string& GetFailure() const { return aFailure; }

 private:
  int32_t Finish(void*);

  const MqScript* pMacro;
  std::string aPicturePath;
  std::function<void(const std::string&)> aPrint;
  std::unique_ptr<WorkWindow> pMainWindow;
  std::string aFailure;
  bool bRan = false;
  bool bReport = false;
  std::vector<std::string> aLoad;
  std::function<void(WorkWindow&)> aSteps;
};
