// knhost, the suite's host program: it makes the one machine of the process, starts the GUI
// library in its task, runs the job named on the command line and ends the library.
#include <cstdio>
#include <cstring>
#include <string>

#include "hostsession.h"
#include "lingucommand.h"
#include "mailcommand.h"
#include "printjob.h"
#include "rendercommand.h"
#include "renderjob.h"
#include "runjob.h"
#include "win16.h"

namespace {

constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

void PrintUsage(std::FILE* pOut) {
  std::fputs(
      "usage: knhost render [FILE] [-o OUT.png] [--size W,H]\n"
      "  Plays a metafile (\"KNGDI\" stream) or draws a BMP file onto a virtual device of\n"
      "  the picture's preferred size (or W x H pixels) and writes the picture as PNG.\n"
      "  Without FILE it renders the embedded sample; the picture goes to OUT.png, by\n"
      "  default sample.png.\n"
      "  FILE and OUT.png are paths of this computer: knhost reads FILE itself and hands its\n"
      "  bytes to the library, and writes OUT.png itself. The library's own files (its\n"
      "  temporary files among them) stay inside the machine's drive C:, a fresh folder\n"
      "  that is removed when knhost ends.\n"
      "\n"
      "usage: knhost print [FILE] [-o DIR] [--printer ps|dot]\n"
      "  Prints a metafile (or the embedded sample) at its real size on one of the\n"
      "  machine's fake printers, the PostScript printer (ps, the default) or the dot-matrix\n"
      "  printer that prints in bands (dot), over as many pages as it needs, and writes each\n"
      "  printed page as DIR/page-N.png (DIR by default pages).\n"
      "\n"
      "usage: knhost run SCRIPT [-o DIR]\n"
      "  Starts the library with an application and its main window (an MDI frame when the\n"
      "  script begins with \"mdi\") and runs the script's steps: input, the application's\n"
      "  actions, answers of message boxes and screenshots, written to DIR/001.png and on\n"
      "  (DIR defaults to the current folder). A step that cannot be done ends the run with a\n"
      "  message naming its line.\n",
      pOut);
}

int RunPrint(int nArgs, const char* const* ppArgs) {
  PrintCommand aCommand;
  std::string aMessage;
  if (!ParsePrintCommand(nArgs, ppArgs, aCommand, aMessage)) {
    std::fprintf(stderr, "knhost: %s\n", aMessage.c_str());
    return kExitUsage;
  }
  HostSession aSession;
  win16::printing::InstallFakePrinters(aSession.GetMachine());
  if (!aSession.Start()) {
    std::fputs("knhost: the GUI library did not start\n", stderr);
    return kExitFailed;
  }
  int nPages = 0;
  if (!RunPrintJob(aCommand, nPages, aMessage)) {
    std::fprintf(stderr, "knhost: %s\n", aMessage.c_str());
    return kExitFailed;
  }
  std::printf("knhost: wrote %d page%s into %s\n", nPages, nPages == 1 ? "" : "s",
              aCommand.aOutput.c_str());
  return 0;
}

}  // namespace

int main(int nArgs, char** ppArgs) {
  if (nArgs < 2) {
    PrintUsage(stderr);
    return kExitUsage;
  }
  if (std::strcmp(ppArgs[1], "--help") == 0 || std::strcmp(ppArgs[1], "-h") == 0) {
    PrintUsage(stdout);
    return 0;
  }
  if (std::strcmp(ppArgs[1], "print") == 0) return RunPrint(nArgs - 2, ppArgs + 2);
  if (std::strcmp(ppArgs[1], "mail") == 0) return RunMailCommand(nArgs - 2, ppArgs + 2);
  if (std::strcmp(ppArgs[1], "lingu") == 0) return RunLinguCommand(nArgs - 2, ppArgs + 2);
  if (std::strcmp(ppArgs[1], "run") == 0) {
    RunCommand aRun;
    std::string aMessage;
    if (!ParseRunCommand(nArgs - 2, ppArgs + 2, aRun, aMessage)) {
      std::fprintf(stderr, "knhost: %s\n", aMessage.c_str());
      return kExitUsage;
    }
    std::string aReport;
    if (!RunRunJob(aRun, aReport, aMessage)) {
      std::fprintf(stderr, "knhost: %s\n", aMessage.c_str());
      return kExitFailed;
    }
    std::printf("knhost: wrote %s\n", aReport.c_str());
    return 0;
  }
  if (std::strcmp(ppArgs[1], "render") != 0) {
    std::fprintf(stderr, "knhost: unknown job \"%s\"\n", ppArgs[1]);
    PrintUsage(stderr);
    return kExitUsage;
  }
  RenderCommand aCommand;
  std::string aMessage;
  if (!ParseRenderCommand(nArgs - 2, ppArgs + 2, aCommand, aMessage)) {
    std::fprintf(stderr, "knhost: %s\n", aMessage.c_str());
    return kExitUsage;
  }

  HostSession aSession;
  if (!aSession.Start()) {
    std::fputs("knhost: the GUI library did not start\n", stderr);
    return kExitFailed;
  }
  if (!RunRenderJob(aCommand, aMessage)) {
    std::fprintf(stderr, "knhost: %s\n", aMessage.c_str());
    return kExitFailed;
  }
  std::printf("knhost: wrote %s\n", aCommand.aOutput.c_str());
  return 0;
}
