// The run job: knhost run SCRIPT [-o DIR] [--test-font]. The host starts the library (as an MDI
// frame when the script asks for it), makes its main window and runs the script's steps: input for
// the machine (mouse, keys, waits), the application's own actions (documents opened, arranged,
// closed), scripted answers of modal boxes and screenshots of the machine's screen, written
// to DIR/NNN.png.
#pragma once

#include <filesystem>
#include <string>

class Application;
struct RunScript;

// The steps of a mode that loads a module (the database module's "db-register" and
// "db-open"); a run without them fails those steps.
class RunModeSteps {
 public:
  virtual ~RunModeSteps() = default;
  // Registers the host folder of dBase files as the database NAME.
  virtual bool RegisterDatabase(const std::string& rName, const std::string& rDir,
                                std::string& rWhy) = 0;
  // Opens the URL of a query or table as the explorer does.
  virtual bool OpenContent(const std::string& rUrl, std::string& rWhy) = 0;
};

struct RunCommand {
  std::filesystem::path aScript;
  std::filesystem::path aOutputDir = ".";
  // The built-in test font instead of the installed fonts.
  bool bTestFont = false;
  // The run's application (a mode's own, such as a framework application); null: the host's.
  Application* pApplication = nullptr;
  RunModeSteps* pModeSteps = nullptr;
};

// Reads the arguments after "run"; false with a message for the user.
bool ParseRunCommand(int nArgs, const char* const* ppArgs, RunCommand& rCommand,
                     std::string& rMessage);
// Runs the script; false with a message naming the step that could not be done. rReport
// says what was written.
bool RunRunJob(const RunCommand& rCommand, std::string& rReport, std::string& rMessage);
// The parts of it for a mode that starts the library itself: the script read and the output
// folder made; then the steps run in the library started.
bool PrepareRunJob(const RunCommand& rCommand, RunScript& rScript, std::string& rMessage);
bool RunScriptSteps(const RunCommand& rCommand, const RunScript& rScript, std::string& rReport,
                    std::string& rMessage);
