#include "officemailshow.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "hostfile.h"
#include "officemailapplication.h"
#include "services/mail/offmessagedoc_impl.h"
#include "tavfrm/messageitemset.h"
#include "tavfrm/viewframe.h"
#include "win16.h"

namespace {

constexpr std::uintmax_t kMaxFile = 16u << 20;

void PrintUsage(std::FILE* pOut) {
  std::fputs(
      "usage: knhost mail show FILE -o DIR\n"
      "  Starts the office application, opens the stored message FILE (.ltm) in its message\n"
      "  window, writes the screen to DIR/001.png and prints the message's items 517 to 555.\n",
      pOut);
}

}  // namespace

int RunMailShowJob(int nArgs, const char* const* ppArgs) {
  std::string aFile;
  std::string aDir;
  if (const int nExit = ParseFileAndDir("mail show", nArgs, ppArgs, &PrintUsage, aFile, aDir))
    return nExit < 0 ? 0 : nExit;
  OfficeMailFile aIn{MachineNameOf(aFile), {}};
  std::string aWhy;
  if (!ReadHostFile(aFile, kMaxFile, aIn.aBytes, aWhy)) {
    std::fprintf(stderr, "knhost mail show: %s: %s\n", aFile.c_str(), aWhy.c_str());
    return 1;
  }
  std::error_code ec;
  std::filesystem::create_directories(aDir, ec);
  const std::string aPicture = (std::filesystem::path(aDir) / "001.png").string();
  const std::string aMachineName = std::string(OFFICE_MAIL_FOLDER) + "\\" + aIn.aName;
  const int nExit = RunOfficeMail("mail show", {aIn}, [&](OfficeMailApplication& rApp) {
    ViewFrame* pFrame = rApp.OpenMessage(aMachineName);
    if (!pFrame) return aMachineName + " did not open as a message";
    std::string aFailure;
    if (!win16::SaveScreenPng(aPicture)) aFailure = "the picture could not be written to " + aPicture;
    auto* pDocument = static_cast<OffMessageDoc_Impl*>(pFrame->GetDocument());
    if (MessageCacheEntry* pEntry = pDocument->GetMessageEntry()) {
      const MessageItemSet& rSet = pEntry->GetItemSet();
      for (uint16_t nWhich = 517; nWhich <= 555; ++nWhich) {
        const PoolItem* p = rSet.GetItem(nWhich);
        if (!p) continue;
        const String aText = p->GetValueText();
        std::printf("%u: %s\n", nWhich, aText.GetStr());
      }
    }
    return aFailure;
  });
  if (nExit == 0) std::printf("knhost mail show: wrote %s\n", aPicture.c_str());
  return nExit;
}
