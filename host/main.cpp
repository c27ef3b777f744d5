// knhost, the suite's host program: it makes the one machine of the process, starts the GUI
// library in its task, runs the job named on the command line and ends the library.
#include <cstdio>
#include <cstring>
#include <string>

#include "dbcommand.h"
#include "dbrunjob.h"
#include "hostsession.h"
#include "lingucommand.h"
#include "mailcommand.h"
#include "officecommand.h"
#include "printjob.h"
#include "rendercommand.h"
#include "renderjob.h"
#include "officerun.h"
#include "officemailcompose.h"
#include "officemailshow.h"
#include "officemailview.h"
#include "runjob.h"
#include "win16.h"

namespace {

// In RunPrint and main, 1 means the arguments were understood but the work failed, and 2 that they
// were not understood.
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

// One job's name and its help text; the name is also the key FindUsage looks for.
struct JobUsage {
  const char* pJob;
  const char* pText;
};

// Serves the full listing, in this order, as well as the help of a single job. The jobs mail, db,
// lingu and office have no entry, so FindUsage answers null for them and their "--help" travels on
// to their own commands.
constexpr JobUsage kUsages[] = {
    {"render",
     "usage: knhost render [FILE] [-o OUT.png] [--size W,H]\n"
     "  Plays a metafile (a \"KNGDI\" stream, a placeable or a plain Windows metafile) or\n"
     "  draws a BMP file onto a virtual device of the picture's preferred size (a plain\n"
     "  Windows metafile: the size of its drawing bounds) or W x H pixels, and writes the\n"
     "  picture as PNG. Without FILE it renders the embedded sample; the picture goes to\n"
     "  OUT.png, by default sample.png.\n"
     "  FILE and OUT.png are paths of this computer: knhost reads FILE itself and hands its\n"
     "  bytes to the library, and writes OUT.png itself. The library's own files (its\n"
     "  temporary files among them) stay inside the machine's drive C:, a fresh folder\n"
     "  that is removed when knhost ends.\n"},
    {"print",
     "usage: knhost print [FILE] [-o DIR] [--printer ps|dot] [--actual-size]\n"
     "  Prints a picture (a file as render takes it, or the embedded sample) on one of the\n"
     "  machine's fake printers, the PostScript printer (ps, the default) or the dot-matrix\n"
     "  printer that prints in bands (dot), both black and white, colours halftoned. The\n"
     "  picture fills the width of the page's printable area, keeping its proportions;\n"
     "  with --actual-size it prints at its real size over as many pages as it needs. Each\n"
     "  printed page goes to DIR/page-N.png (DIR by default pages), at the printer's\n"
     "  resolution with square pixels.\n"},
    {"run",
     "usage: knhost run SCRIPT [-o DIR] [--test-font]\n"
     "  Starts the library with an application and its main window (an MDI frame when the\n"
     "  script begins with \"mdi\") and runs the script's steps: input, the application's\n"
     "  actions, answers of message boxes and screenshots, written to DIR/001.png and on\n"
     "  (DIR defaults to the current folder). The whole script is checked before its first\n"
     "  step runs; a step that cannot be done ends the run with a message naming its line.\n"
     "  Text is drawn in the installed fonts, or with --test-font in the built-in font of\n"
     "  fixed metrics whose pictures are the same on every computer. A script with database\n"
     "  steps (db-register, db-open, db-sql) runs with the database module loaded, as\n"
     "  knhost db run runs it, on a fresh machine.\n"},
    {"help", "usage: knhost help [JOB]\n  Says how a job is used: render, print or run.\n"},
};

// The name must match exactly, upper and lower case included. Null means the table has no such
// job, and both callers test for it.
const char* FindUsage(const char* pJob) {
  for (const JobUsage& r : kUsages)
    if (std::strcmp(r.pJob, pJob) == 0) return r.pText;
  return nullptr;
}

void PrintUsage(std::FILE* pOut) {
  for (const JobUsage& r : kUsages) {
    // Comparing addresses with the start of the table finds the first entry, so blank lines stand
    // between the texts and not before them.
    if (&r != kUsages) std::fputc('\n', pOut);
    std::fputs(r.pText, pOut);
  }
  std::fputs("\nknhost --version says which version this is.\n", pOut);
}

// "--help" anywhere among a job's arguments.
bool AsksForHelp(int nArgs, char** ppArgs) {
  // Counting starts at 2, past the program and the job name. An option's value is not told apart
  // from an option, so "render -o -h" prints the help too.
  for (int n = 2; n < nArgs; ++n)
    if (std::strcmp(ppArgs[n], "--help") == 0 || std::strcmp(ppArgs[n], "-h") == 0) return true;
  return false;
}

// "knhost help" alone prints everything, and one more word picks a job.
int RunHelp(int nArgs, char** ppArgs) {
  if (nArgs == 2) {
    PrintUsage(stdout);
    return 0;
  }
  // Two or more words after "help" leave the text null and so end in the same message as an
  // unknown job.
  const char* pText = nArgs == 3 ? FindUsage(ppArgs[2]) : nullptr;
  if (!pText) {
    std::fprintf(stderr, "knhost: help takes one job: render, print or run\n");
    return kExitUsage;
  }
  std::fputs(pText, stdout);
  return 0;
}

// Parses the arguments before it makes the session, so a usage error is answered without a machine
// being set up. The session then lives until the function returns, on the failing paths as well.
int RunPrint(int nArgs, const char* const* ppArgs) {
  PrintCommand aCommand;
  std::string aMessage;
  if (!ParsePrintCommand(nArgs, ppArgs, aCommand, aMessage)) {
    std::fprintf(stderr, "knhost: %s\n", aMessage.c_str());
    return kExitUsage;
  }
  HostSession aSession;
  // The printers go onto the machine after it is made and before Start, so the library starts on a
  // machine that already has them.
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
  // The job reports the number of pages through nPages; 1 gives "1 page", while 0 and 2 take the
  // plural.
  std::printf("knhost: wrote %d page%s into %s\n", nPages, nPages == 1 ? "" : "s",
              aCommand.aOutput.c_str());
  return 0;
}

}  // namespace

int main(int nArgs, char** ppArgs) {
  // Later tests read ppArgs[1] without asking, which this check makes possible.
  if (nArgs < 2) {
    PrintUsage(stderr);
    return kExitUsage;
  }
  if (std::strcmp(ppArgs[1], "--help") == 0 || std::strcmp(ppArgs[1], "-h") == 0) {
    PrintUsage(stdout);
    return 0;
  }
  if (std::strcmp(ppArgs[1], "--version") == 0) {
    std::printf("knhost %s\n", KNHOST_VERSION);
    return 0;
  }
  if (std::strcmp(ppArgs[1], "help") == 0) return RunHelp(nArgs, ppArgs);
  // Comes before the dispatch, so help is given even when the other arguments are wrong, and no
  // session is made for it.
  if (const char* pText = FindUsage(ppArgs[1]); pText && AsksForHelp(nArgs, ppArgs)) {
    std::fputs(pText, stdout);
    return 0;
  }
  // The jobs get their arguments without the program and the job name: "knhost print a.bmp" hands
  // over one argument, "a.bmp".
  if (std::strcmp(ppArgs[1], "print") == 0) return RunPrint(nArgs - 2, ppArgs + 2);
  // The mail jobs tested here must stay ahead of the general mail line below, which takes whatever
  // is left. The count is checked first because ppArgs[2] is read. Show and compose have their
  // name stripped as well, hence 3.
  if (std::strcmp(ppArgs[1], "mail") == 0 && nArgs >= 3 && std::strcmp(ppArgs[2], "show") == 0)
    return RunMailShowJob(nArgs - 3, ppArgs + 3);
  if (std::strcmp(ppArgs[1], "mail") == 0 && nArgs >= 3 && std::strcmp(ppArgs[2], "compose") == 0)
    return RunMailComposeJob(nArgs - 3, ppArgs + 3);
  // The view test gets the arguments from the word after "mail" on, and the job gets the same
  // ones, so that word is still there for both.
  if (std::strcmp(ppArgs[1], "mail") == 0 && IsMailViewJob(nArgs - 2, ppArgs + 2))
    return RunMailViewJob(nArgs - 2, ppArgs + 2);
  if (std::strcmp(ppArgs[1], "mail") == 0) return RunMailCommand(nArgs - 2, ppArgs + 2);
  if (std::strcmp(ppArgs[1], "db") == 0) return RunDbCommand(nArgs - 2, ppArgs + 2);
  if (std::strcmp(ppArgs[1], "lingu") == 0) return RunLinguCommand(nArgs - 2, ppArgs + 2);
  if (std::strcmp(ppArgs[1], "office") == 0) return RunOfficeCommand(nArgs - 2, ppArgs + 2);
  if (std::strcmp(ppArgs[1], "run") == 0) {
    // The office maker and the database runner are passed in as function pointers, set before the
    // command is parsed and run.
    RunCommand aRun;
    aRun.pMakeOffice = &MakeHostRunOffice;
    aRun.pRunDatabase = &RunDatabaseScript;
    std::string aMessage;
    if (!ParseRunCommand(nArgs - 2, ppArgs + 2, aRun, aMessage)) {
      std::fprintf(stderr, "knhost: %s\n", aMessage.c_str());
      return kExitUsage;
    }
    std::string aReport;
    // Unlike print and render, no HostSession is made here before the job is called.
    if (!RunRunJob(aRun, aReport, aMessage)) {
      std::fprintf(stderr, "knhost: %s\n", aMessage.c_str());
      return kExitFailed;
    }
    std::printf("knhost: wrote %s\n", aReport.c_str());
    return 0;
  }
  // Each other job has returned by now, so once this test is passed the rest of main is the render
  // job.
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

  // Made only when the command has been accepted; it stays alive through RunRenderJob and ends as
  // main returns.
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
