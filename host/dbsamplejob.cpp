/*
 * Runs two jobs on the sample dBase tables, each in its own session: one writes the tables into a
 * folder, the other registers a folder as a database and takes a picture of one table in the data
 * grid. The second builds its window by hand, lets the pending messages paint it, and only then
 * saves the screen. Failures are told on standard error and end the job with exit code 1, or 2 for
 * usage.
 */
#include "dbsamplejob.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/systemwindow.h"
#include "dbcommand.h"
#include "dbregisterjob.h"
#include "dbsession.h"
#include "dbtablegrid.h"
#include "win16.h"

namespace {

constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

// Handles messages until no input of any kind is pending; handling one may queue others, such as
// paints, so it asks again each time.
void Pump() {
  while (Application::AnyInput(0xFFFF)) Application::ProcessPendingMessage();
}

}  // namespace

int RunDbSampleJob(int nArgs, const char* const* ppArgs) {
  DbOptions aOptions;
  std::string aMessage;
  if (!ParseDbOptions(nArgs, ppArgs, false, aOptions, aMessage) || aOptions.aWords.size() != 1) {
    std::fprintf(stderr, "knhost: %s\nusage: knhost db sample DIR\n",
                 aMessage.empty() ? "db sample takes one DIR" : aMessage.c_str());
    return kExitUsage;
  }
  const std::filesystem::path aDir = aOptions.aWords[0];
  // The empty root gives a fresh machine, which goes at the end; the tables stay because they are
  // written to the host folder.
  DbSession aSession(std::string(), false);
  if (!aSession.Start(aMessage) || !WriteSampleTables(aSession, aDir, aMessage)) {
    std::fprintf(stderr, "knhost: %s\n", aMessage.c_str());
    return kExitFailed;
  }
  std::printf("wrote CUSTOMER.DBF (20 records) and ORDERS.DBF (50 records) into %s\n",
              aDir.string().c_str());
  return 0;
}

int RunDbBrowseJob(int nArgs, const char* const* ppArgs) {
  constexpr const char* kUsage = "usage: knhost db browse DIR TABLE [--edit] -o SHOT.png [--root ROOT]\n";
  bool bEdit = false;
  std::vector<const char*> aArgs;
  // The shared option parser is given the words without --edit, which may therefore stand anywhere
  // among them.
  for (int i = 0; i < nArgs; ++i) {
    if (std::string(ppArgs[i]) == "--edit")
      bEdit = true;
    else
      aArgs.push_back(ppArgs[i]);
  }
  DbOptions aOptions;
  std::string aMessage;
  if (!ParseDbOptions(static_cast<int>(aArgs.size()), aArgs.data(), false, aOptions, aMessage,
                      true) ||
      aOptions.aWords.size() != 2 || aOptions.aOutput.empty()) {
    // The parser's own message comes first, then the missing picture, then the wrong number of
    // words.
    std::fprintf(stderr, "knhost: %s\n%s",
                 !aMessage.empty()           ? aMessage.c_str()
                 : aOptions.aOutput.empty() ? "db browse needs -o SHOT.png"
                                            : "db browse takes DIR and TABLE",
                 kUsage);
    return kExitUsage;
  }
  DbSession aSession(aOptions.aRoot, false);
  if (!aSession.Start(aMessage)) {
    std::fprintf(stderr, "knhost: %s\n", aMessage.c_str());
    return kExitFailed;
  }
  std::string aFile, aConnection;
  // The folder is registered under the fixed name "Sample", and the grid below has to ask for the
  // same name.
  if (!RegisterDatabaseFolder(aSession, aOptions.aWords[0], "Sample", aFile, aConnection, aMessage)) {
    std::fprintf(stderr, "knhost: %s\n", aMessage.c_str());
    return kExitFailed;
  }
  WorkWindow aFrame(nullptr, WB_APP | WB_MOVEABLE | WB_CLOSEABLE);
  aFrame.SetText(String(aOptions.aWords[1].c_str()));
  aFrame.SetPositionAndSize(Point(0, 0), Size(640, 480));
  aFrame.Show();
  std::unique_ptr<TableGridView> pView = TableGridView::Make(
      &aFrame, aSession.GetModule(), "Sample", aOptions.aWords[1], bEdit, aMessage);
  if (!pView) {
    std::fprintf(stderr, "knhost: %s\n", aMessage.c_str());
    return kExitFailed;
  }
  pView->SetPositionAndSize(Point(0, 0), aFrame.GetOutputSizePixel());
  pView->Show();
  pView->GrabFocus();
  // The grid is painted by messages, so they are handled before the picture is taken.
  Pump();
  const bool bShot = win16::SaveScreenPng(aOptions.aOutput);
  // The grid goes while its frame and the session's module still exist, and the messages this
  // leaves are handled before the result is told.
  pView.reset();
  Pump();
  if (!bShot) {
    std::fprintf(stderr, "knhost: the grid of %s could not be shown and written to %s\n",
                 aOptions.aWords[1].c_str(), aOptions.aOutput.c_str());
    return kExitFailed;
  }
  std::printf("wrote %s\n", aOptions.aOutput.c_str());
  return 0;
}
