// The run job: knhost run SCRIPT [-o DIR] [--test-font]. The host starts the library (as an MDI
// frame when the script asks for it), makes its main window and runs the script's steps: input for
// the machine (mouse, keys, waits), the application's own actions (documents opened, arranged,
// closed), scripted answers of modal boxes and screenshots of the machine's screen, written
// to DIR/NNN.png.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class Application;
class Window;
class WorkWindow;
struct RunScript;

// The steps of a mode that loads a module (the database module's "db-register", "db-open",
// "db-sql", "db-sample" and "db-grid"); a run without them fails those steps.
class RunModeSteps {
 public:
  virtual ~RunModeSteps() = default;
  // Registers the host folder of dBase files as the database NAME.
  virtual bool RegisterDatabase(const std::string& rName, const std::string& rDir,
                                std::string& rWhy) = 0;
  // Opens the URL of a query or table as the explorer does.
  virtual bool OpenContent(const std::string& rUrl, std::string& rWhy) = 0;
  // Writes the sample tables into the host folder ("db-sample").
  virtual bool WriteSample(const std::string& rDir, std::string& rWhy) = 0;
  // The view of a document that shows the table of the registered database in the data grid,
  // in edit mode when asked ("db-grid"); null with the reason.
  virtual std::unique_ptr<Window> MakeTableGrid(Window* pDocument, const std::string& rDatabase,
                                                const std::string& rTable, bool bEdit,
                                                std::string& rWhy) = 0;
  // Opens the table or query of the database in the view of that id.
  virtual bool OpenObject(const std::string& rDatabase, bool bTable, const std::string& rName,
                          uint16_t nViewId, std::string& rWhy) = 0;
  // Opens the statement of the database as an unnamed query in the view of that id.
  virtual bool OpenStatement(const std::string& rDatabase, const std::string& rSql,
                             uint16_t nViewId, std::string& rWhy) = 0;
  // The view of a document that shows the stored query in the module's stand-alone browse
  // window with its tool box ("db-browse"); null with the reason.
  virtual std::unique_ptr<Window> MakeQueryBrowse(Window* pDocument, const std::string& rDatabase,
                                                  const std::string& rQuery,
                                                  std::string& rWhy) = 0;
};

// A document's view that may keep its document open: closing the document asks it first.
class RunCloseTest {
 public:
  virtual ~RunCloseTest() = default;
  virtual bool QueryClose() = 0;
};

// The office mode of a script ("office" at its top): the run's application is the office
// application, whose life runs the steps from its message loop once it has started, on its
// main window. What it reports of the run (the slots dispatched, the URLs opened) is printed
// after the steps.
class RunOffice {
 public:
  virtual ~RunOffice();
  virtual Application& GetApplication() = 0;
  // Starts the life (the library is started), calls rSteps from its message loop with the
  // main window, and returns when the application has ended.
  virtual void Live(const std::function<void(WorkWindow&)>& rSteps) = 0;
  virtual std::vector<std::string> GetReport() const = 0;
};

struct RunCommand {
  std::filesystem::path aScript;
  std::filesystem::path aOutputDir = ".";
  // The built-in test font instead of the installed fonts.
  bool bTestFont = false;
  // The run's application (a mode's own, such as a framework application); null: the host's.
  Application* pApplication = nullptr;
  RunModeSteps* pModeSteps = nullptr;
  // Makes the office mode's application; null: scripts of the office mode cannot run.
  std::unique_ptr<RunOffice> (*pMakeOffice)() = nullptr;
  // Runs a script with database steps with the database module loaded (false with a message);
  // null: such scripts cannot run.
  bool (*pRunDatabase)(const RunCommand& rCommand, const RunScript& rScript,
                       std::string& rReport, std::string& rMessage) = nullptr;
};

// Reads the arguments after "run"; false with a message for the user.
bool ParseRunCommand(int nArgs, const char* const* ppArgs, RunCommand& rCommand,
                     std::string& rMessage);
// Runs the script; false with a message naming the step that could not be done. rReport
// says what was written.
bool RunRunJob(const RunCommand& rCommand, std::string& rReport, std::string& rMessage);
// The parts of it for a mode that starts the library itself: the script read and the output
// folder made; then the steps run in the library started (on pMain, where a mode's
// application has its own main window).
bool PrepareRunJob(const RunCommand& rCommand, RunScript& rScript, std::string& rMessage);
bool RunScriptSteps(const RunCommand& rCommand, const RunScript& rScript, std::string& rReport,
                    std::string& rMessage, WorkWindow* pMain = nullptr);
