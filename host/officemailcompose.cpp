/*
 * Builds an outgoing mail from host files by driving a real message window, then saves the result
 * on the host. The host files are read first and handed to RunOfficeMail, which puts them into the
 * machine. The job then works only with their machine names: it fills the body, sets the format
 * boxes, attaches the files and has the converter build the message from the window. The finished
 * bytes leave the job through a captured string, and the output file is written only after the
 * application has ended with success.
 */
#include "officemailcompose.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "hostfile.h"
#include "kotlib/boolitem.h"
#include "kotlib/stringitem.h"
#include "officemailapplication.h"
#include "pelmessage.h"
#include "quilletdocument.h"
#include "services/mail/messageattachmentwindow.h"
#include "services/mail/messageconverter.h"
#include "services/mail/messageids.h"
#include "services/mail/messagewindowopener.h"
#include "services/mail/offmessageview_impl.h"
#include "tavfrm/callmode.h"
#include "tavfrm/messageitemset.h"
#include "tavfrm/viewframe.h"
#include "win16.h"

namespace {

// 16 << 20 is 16,777,216 bytes, the limit handed to ReadHostFile for each body and attachment.
constexpr std::uintmax_t kMaxFile = 16u << 20;

void PrintUsage(std::FILE* pOut) {
  std::fputs(
      "usage: knhost mail compose [--html FILE] [--text FILE] [--attach FILE]... [--shots DIR]\n"
      "                           -o OUT.eml\n"
      "  Opens a new message window in the office application, fills the body from the HTML\n"
      "  file (else the text file) through the word processor, ticks the formats given, attaches\n"
      "  the files and writes the message built for sending to OUT.eml; --shots writes the\n"
      "  attachment pane's two pages as DIR/list.png and DIR/formats.png.\n",
      pOut);
}

struct ComposeArgs {
  std::string aHtml;
  std::string aText;
  std::vector<std::string> aAttach;
  std::string aShots;
  std::string aOut;
};

// 0 when parsed, else the exit code (usage shown).
int Parse(int nArgs, const char* const* ppArgs, ComposeArgs& r) {
  for (int i = 0; i < nArgs; ++i) {
    const std::string a = ppArgs[i];
    if (a == "--help" || a == "-h") {
      PrintUsage(stdout);
      return -1;
    }
    // Options with one value share a single path: this picks the string to fill, and a later use
    // of the same option overwrites the earlier one. Only --attach collects its values. An option
    // that comes last without its value falls through to the unknown argument message.
    std::string* pValue = a == "--html"     ? &r.aHtml
                          : a == "--text"   ? &r.aText
                          : a == "--shots"  ? &r.aShots
                          : a == "-o"       ? &r.aOut
                          : nullptr;
    if (a == "--attach" && i + 1 < nArgs) {
      r.aAttach.emplace_back(ppArgs[++i]);
    } else if (pValue && i + 1 < nArgs) {
      *pValue = ppArgs[++i];
    } else {
      std::fprintf(stderr, "knhost mail compose: unknown argument \"%s\"\n", a.c_str());
      PrintUsage(stderr);
      return 2;
    }
  }
  if (r.aOut.empty()) {
    PrintUsage(stderr);
    return 2;
  }
  return 0;
}

std::string Machine(const std::string& rName) {
  return std::string(OFFICE_MAIL_FOLDER) + "\\" + rName;
}

// The attachment pane of a new message window, opened as the application's new-mail slot
// opens one; null when none opened.
MessageAttachmentWindow* NewMessagePane() {
  OffMessageView_Impl* pView = OpenMessageView(nullptr, OPEN_MESSAGE_NEW, nullptr);
  if (!pView) return nullptr;
  // The view sits in a frame inside the message window, so the size goes to the top frame and the
  // layout runs down from there. The pane returned belongs to that window and is gone once the
  // job's frames are closed, so it must not be kept past the job.
  ViewFrame* pTop = pView->GetFrame().GetTopFrame();
  pTop->GetWindow()->SetPositionAndSize(Point(0, 0), Size(640, 480));
  OfficeMailApplication::LayOut(*pTop);
  return dynamic_cast<MessageAttachmentWindow*>(pView->GetAttachPane());
}

// The file inserted into the body document with the filter; false when it was not.
bool Insert(ViewFrame& rBody, const std::string& rFile, const char* pFilter) {
  const StringItem aFile(QUILLET_SLOT_INSERT_FILE, String(rFile.c_str()));
  const StringItem aFilter(QUILLET_ITEM_INSERT_FILTER, String(pFilter));
  std::unique_ptr<PoolItem> p =
      rBody.GetDispatcher().Execute(QUILLET_SLOT_INSERT_FILE, CALLMODE_NOW, {&aFile, &aFilter});
  const auto* pDone = dynamic_cast<const BoolItem*>(p.get());
  return pDone && pDone->GetValue();
}

// Brings one tab page to the front and saves the screen. The tab bar gets its page before
// SelectTab runs, and the waiting messages are handled before the picture is taken so that pending
// painting is in it. Answers an empty string on success, as jobs do.
std::string Shoot(MessageAttachmentWindow& rWindow, uint16_t nPage, const std::string& rPath) {
  rWindow.GetTabBar().SetCurPageId(nPage);
  rWindow.SelectTab();
  rWindow.Resize();
  OfficeMailApplication::Pump();
  return win16::SaveScreenPng(rPath) ? std::string() : "the picture could not be written to " + rPath;
}

}  // namespace

int RunMailComposeJob(int nArgs, const char* const* ppArgs) {
  ComposeArgs aArgs;
  // Parse gives -1 for help, which becomes 0 here; other nonzero values are passed on as exit
  // codes.
  if (const int nExit = Parse(nArgs, ppArgs, aArgs)) return nExit < 0 ? 0 : nExit;
  std::vector<OfficeMailFile> aFiles;
  std::vector<std::string> aPaths;
  // aPaths always gets two entries, HTML at 0 and text at 1, with an empty string for one not
  // given; aFiles gets only those given. With just note.txt, aPaths is "", "BODY0.txt" and aFiles
  // holds BODY0.txt alone; with both files, the text becomes BODY1 with its own extension.
  for (const std::string* p : {&aArgs.aHtml, &aArgs.aText}) {
    aPaths.push_back(p->empty() ? std::string() : "BODY" + std::to_string(aFiles.size()) +
                                                       std::filesystem::path(*p).extension().string());
    if (!p->empty()) aFiles.push_back({aPaths.back(), {}});
  }
  for (const std::string& r : aArgs.aAttach) aFiles.push_back({MachineNameOf(r), {}});
  // The host files' bytes, in the order of the machine files.
  std::vector<std::string> aHostFiles;
  // This must add the files in the same order as aFiles above (HTML, text, attachments), because
  // the loop below pairs the two lists by index. A new kind of file has to be added to both at the
  // same place.
  if (!aArgs.aHtml.empty()) aHostFiles.push_back(aArgs.aHtml);
  if (!aArgs.aText.empty()) aHostFiles.push_back(aArgs.aText);
  aHostFiles.insert(aHostFiles.end(), aArgs.aAttach.begin(), aArgs.aAttach.end());
  for (size_t n = 0; n < aHostFiles.size(); ++n) {
    std::string aWhy;
    if (!ReadHostFile(aHostFiles[n], kMaxFile, aFiles[n].aBytes, aWhy)) {
      std::fprintf(stderr, "knhost mail compose: %s: %s\n", aHostFiles[n].c_str(), aWhy.c_str());
      return 1;
    }
  }
  if (!aArgs.aShots.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(aArgs.aShots, ec);
  }
  std::string aBytes;
  // The lambda declares no return type, so each return has to give a std::string; a bare literal
  // would not compile beside the others. The empty string at the end reports success.
  const int nExit = RunOfficeMail("mail compose", aFiles, [&](OfficeMailApplication&) {
    MessageAttachmentWindow* pWindow = NewMessagePane();
    ViewFrame* pBody = pWindow ? pWindow->GetBodyFrame() : nullptr;
    if (!pBody || !pBody->GetViewShell()) return std::string("no new message window opened");
    const bool bHtml = !aArgs.aHtml.empty();
    const bool bText = !aArgs.aText.empty();
    // When both files are given, only the HTML file is inserted, but both format boxes are ticked.
    // With neither, the body and the boxes stay as the new window set them.
    if (bHtml || bText) {
      if (!Insert(*pBody, Machine(aPaths[bHtml ? 0 : 1]),
                  bHtml ? QUILLET_FILTER_HTML : QUILLET_FILTER_TEXT))
        return "the body could not be read from " + (bHtml ? aArgs.aHtml : aArgs.aText);
      pWindow->GetFormatBox(MESSAGE_FORMAT_HTML).Check(bHtml);
      pWindow->GetFormatBox(MESSAGE_FORMAT_TEXT).Check(bText);
      for (const uint8_t n : {MESSAGE_FORMAT_RTF, MESSAGE_FORMAT_OWN})
        pWindow->GetFormatBox(n).Check(false);
    }
    // The name is made with the same MachineNameOf call as in aFiles, so it finds the copy in the
    // machine.
    for (const std::string& r : aArgs.aAttach) pWindow->AttachFile(String(Machine(MachineNameOf(r)).c_str()));
    if (!aArgs.aShots.empty()) {
      const std::filesystem::path aDir(aArgs.aShots);
      // Both pictures are taken before the loop looks at either result, because the braced list is
      // evaluated first, left to right. The formats page is therefore the one left showing.
      for (const std::string& rFailure :
           {Shoot(*pWindow, ATTACHMENT_PAGE_LIST, (aDir / "list.png").string()),
            Shoot(*pWindow, ATTACHMENT_PAGE_FORMATS, (aDir / "formats.png").string())})
        if (!rFailure.empty()) return rFailure;
    }
    CountedRef<MessageItemSet> pRequest(MessageItemSet::Create());
    if (!pRequest) return std::string("out of memory");
    // Reads the window as it stands now, so the body, the boxes and the attachments must be set
    // before this call.
    MessageConverter::BuildOutgoingMessage(*pRequest, *pWindow);
    PelMessage* pMessage = pRequest->GetMessage();
    if (!pMessage) return std::string("no message was built");
    if (pMessage->Write(aBytes) != PelStatus::Ok) return std::string("the message could not be written");
    return std::string();
  });
  if (nExit != 0) return nExit;
  std::ofstream aOut(aArgs.aOut, std::ios::binary);
  aOut << aBytes;
  // Tested after the write, so this catches a file that did not open as well as a failed write.
  if (!aOut) {
    std::fprintf(stderr, "knhost mail compose: %s could not be written\n", aArgs.aOut.c_str());
    return 1;
  }
  std::printf("knhost mail compose: wrote %s\n", aArgs.aOut.c_str());
  return 0;
}
