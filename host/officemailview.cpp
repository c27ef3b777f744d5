/*
 * Shows a message of either kind, received or stored, in the office application and writes what
 * the window holds to host files. StoredMessage first brings the input into the form the message
 * document loads, converting it when needed. RunOfficeMail then puts that file into the machine
 * and runs the job, which opens it and takes the body, the parts, the header lines and a picture
 * from the attachment pane. The job stops at the first output that fails, leaving those already
 * written in place.
 */
#include "officemailview.h"

#include <cstdio>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "hostfile.h"
#include "kutils/filestream.h"
#include "kutils/memorystream.h"
#include "pelmessage.h"
#include "officemailapplication.h"
#include "pelmimetypes.h"
#include "services/mail/messageattachmentwindow.h"
#include "services/mail/messageconverter.h"
#include "services/mail/messageheadercontrol.h"
#include "services/mail/offmessageview_impl.h"
#include "tavfrm/messagecachepart.h"
#include "tavfrm/messagedocumentwriter.h"
#include "tavfrm/messageitemset.h"
#include "tavfrm/viewframe.h"
#include "win16.h"

namespace {

// 16 << 20 is 16,777,216 bytes, passed to ReadHostFile as the limit for the message file.
constexpr std::uintmax_t kMaxFile = 16u << 20;

void PrintUsage(std::FILE* pOut) {
  std::fputs(
      "usage: knhost mail FILE -o DIR\n"
      "  Shows the message FILE (.eml, a news article, or a stored message .ltm) in the office\n"
      "  application's message window and writes DIR/body.htm (the body), DIR/parts.txt (the\n"
      "  entries: name, type, URL, listed or cached), DIR/header.txt (the header lines) and\n"
      "  DIR/window.png.\n",
      pOut);
}

// A message file the message document reads: a stored message as it is; anything else as a
// received message the office keeps as it came (stored so, it is shown, never reopened as a
// new mail). False with the reason when the bytes read as no message.
bool StoredMessage(const std::string& rHostPath, std::vector<uint8_t> aBytes,
                   OfficeMailFile& rStored, std::string& rWhy) {
  // The first four bytes decide, not the file's extension. The size is tested before memcmp so
  // that a shorter file is not read past its end; such a file goes on to be read as a received
  // message.
  for (const char* pTag : {"mail", "news", "anch"})
    if (aBytes.size() >= 4 && std::memcmp(aBytes.data(), pTag, 4) == 0) {
      rStored = OfficeMailFile{MachineNameOf(rHostPath), std::move(aBytes)};
      return true;
    }
  // Received messages take a detour: the bytes are parsed, turned into an item set and written out
  // as a stored message in memory.
  PelMessage aMessage;
  if (aMessage.ReadBytes(aBytes.data(), static_cast<uint32_t>(aBytes.size())) != PelStatus::Ok) {
    rWhy = "it does not read as a message";
    return false;
  }
  CountedRef<MessageItemSet> pItems = MessageConverter::MakeKeptItems(aMessage);
  MemoryStream aFile(512, 4096);
  if (!pItems || MessageDocumentWriter::Write(aFile, *pItems) != 0) {
    rWhy = "it could not be stored";
    return false;
  }
  // Only the last extension is replaced, so "in/letter.eml" becomes "LETTER.LTM" and "a.b.eml"
  // becomes "A.B.LTM".
  rStored.aName = MachineNameOf(std::filesystem::path(rHostPath).stem().string()) + ".LTM";
  rStored.aBytes.assign(aFile.GetBuffer(), aFile.GetBuffer() + aFile.GetEnd());
  return true;
}

// Takes the length from the string itself, so a zero byte inside it does not cut the text short.
std::string Str(const String& r) { return std::string(r.GetStr(), r.Len()); }

bool WriteText(const std::filesystem::path& rPath, const std::string& rText) {
  std::ofstream aOut(rPath, std::ios::binary);
  aOut << rText;
  return static_cast<bool>(aOut);
}

// Brings a file out of the machine: the buffer is made as large as the file's end position, then
// cut to the number of bytes Read delivered.
std::string MachineBytes(const String& rName) {
  FileStream aFile(rName, STREAM_READ);
  std::string aBytes(aFile.GetEndPos(), '\0');
  aBytes.resize(aFile.Read(aBytes.data(), static_cast<uint32_t>(aBytes.size())));
  return aBytes;
}

// The entries: the listed ones in order, then the parts only the cache holds.
std::string PartLines(const MessageAttachmentList& rList) {
  const auto* pParts = rList.GetCacheParts();
  // Finds the first cached part with the URL; null when none matches or the list has no cache at
  // all.
  const auto Cached = [pParts](const String& rUrl) -> const MessageCachePart* {
    if (pParts)
      for (const auto& p : *pParts)
        if (p->GetUrl() == rUrl) return p.get();
    return nullptr;
  };
  std::string aLines;
  std::vector<String> aListed;
  for (uint16_t n = 0; n < rList.GetUrlCount(); ++n) {
    const String aUrl = rList.GetEntryUrl(n);
    const MessageCachePart* pPart = Cached(aUrl);
    // The cached part's own type wins; without one the type is derived from the URL's extension.
    const String aType = pPart ? pPart->GetMimeType()
                               : MimeTypeForExtension(MessageAttachmentList::ExtensionOf(aUrl));
    aLines += Str(rList.GetEntryText(n)) + "\t" + Str(aType) + "\t" + Str(aUrl) + "\tlisted\n";
    // Remembered so that the second pass can leave out the parts already listed; the match is by
    // URL alone.
    aListed.push_back(aUrl);
  }
  if (pParts)
    for (const auto& p : *pParts)
      if (std::find(aListed.begin(), aListed.end(), p->GetUrl()) == aListed.end())
        aLines += "\t" + Str(p->GetMimeType()) + "\t" + Str(p->GetUrl()) + "\tcached\n";
  return aLines;
}

}  // namespace

// Tells "mail FILE -o DIR" from the other mail jobs. "letter.eml -o out" is taken, while "show
// letter.eml -o out" is not. The file has to come first: "-o out letter.eml" is refused here
// although ParseFileAndDir would read it. A file named like a job can be given with a path, as
// "./send".
bool IsMailViewJob(int nArgs, const char* const* ppArgs) {
  // The count is tested first, as ppArgs[0] may be read only when there is an argument.
  if (nArgs < 1 || ppArgs[0][0] == '-') return false;
  for (const char* pJob : {"tree", "send", "show", "compose"})
    if (std::strcmp(ppArgs[0], pJob) == 0) return false;
  for (int i = 1; i < nArgs; ++i)
    if (std::strcmp(ppArgs[i], "-o") == 0) return true;
  return false;
}

int RunMailViewJob(int nArgs, const char* const* ppArgs) {
  std::string aFile;
  std::string aDir;
  if (const int nExit = ParseFileAndDir("mail", nArgs, ppArgs, &PrintUsage, aFile, aDir))
    return nExit < 0 ? 0 : nExit;
  std::vector<uint8_t> aBytes;
  std::string aWhy;
  if (!ReadHostFile(aFile, kMaxFile, aBytes, aWhy)) {
    std::fprintf(stderr, "knhost mail: %s: %s\n", aFile.c_str(), aWhy.c_str());
    return 1;
  }
  // Made before the application starts, so input that is no message fails early with its reason.
  OfficeMailFile aStored;
  if (!StoredMessage(aFile, std::move(aBytes), aStored, aWhy)) {
    std::fprintf(stderr, "knhost mail: %s: %s\n", aFile.c_str(), aWhy.c_str());
    return 1;
  }
  std::error_code ec;
  std::filesystem::create_directories(aDir, ec);
  const std::filesystem::path aOut(aDir);
  // Has to be put together just as RunOfficeMail does it, folder, backslash and name, or
  // OpenMessage would look for another file.
  const std::string aMachineName = std::string(OFFICE_MAIL_FOLDER) + "\\" + aStored.aName;
  const int nExit = RunOfficeMail("mail", {aStored}, [&](OfficeMailApplication& rApp) {
    ViewFrame* pFrame = rApp.OpenMessage(aMachineName);
    // The chain from frame to view to pane passes null along, so the single test of pWindow covers
    // a failure at each step.
    auto* pView = pFrame ? dynamic_cast<OffMessageView_Impl*>(pFrame->GetViewShell()) : nullptr;
    auto* pWindow =
        pView ? dynamic_cast<MessageAttachmentWindow*>(pView->GetAttachPane()) : nullptr;
    if (!pWindow) return aFile + " did not open as a message";
    MessageAttachmentList& rList = pWindow->GetAttachmentList();
    const String aBody = String(OFFICE_MAIL_FOLDER) + String("\\BODY.HTM");
    std::string aHeader;
    // A window without a header control is no failure: header.txt is then written empty. Lines
    // with an empty value are left out.
    if (MessageHeaderControl* pHeader = pWindow->GetHeaderControl())
      for (const HeaderLine& r : pHeader->GetLines())
        if (!r.aValue.IsEmpty()) aHeader += Str(r.aLabel) + "\t" + Str(r.aValue) + "\n";
    // Entry 0 is taken as the body. The order of the tests matters: the count guards entry 0, and
    // SaveEntry must have written BODY.HTM in the machine before MachineBytes reads it back for
    // the host.
    if (rList.GetUrlCount() == 0 || rList.SaveEntry(0, aBody) != 0 ||
        !WriteText(aOut / "body.htm", MachineBytes(aBody)))
      return std::string("the body could not be written to ") + (aOut / "body.htm").string();
    if (!WriteText(aOut / "parts.txt", PartLines(rList)) ||
        !WriteText(aOut / "header.txt", aHeader))
      return "the lists could not be written to " + aDir;
    // Taken last, so a failed picture still leaves the three text files in the folder.
    if (!win16::SaveScreenPng((aOut / "window.png").string()))
      return "the picture could not be written to " + (aOut / "window.png").string();
    return std::string();
  });
  if (nExit == 0) std::printf("knhost mail: wrote %s\n", aDir.c_str());
  return nExit;
}
