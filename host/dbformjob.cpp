/*
 * Shows a form of a database through its document object and copies the frameset file this
 * produces to the host as frameset.htm. With --name a host file is first stored as a new form,
 * passing through a file on the machine's drive. The order is fixed: store, open, show, let the
 * posted messages run, then read the temporary file. References to the database and the form are
 * given back by hand on each way out.
 */
#include "dbformjob.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/application.h"
#include "core/tbxdocumentobject.h"
#include "core/tbxmodule.h"
#include "core/tbxservices.h"
#include "dbcommand.h"
#include "dbsession.h"
#include "kutils/filestream.h"
#include "pelcharset.h"
#include "tbelib.h"

namespace {
constexpr const char* kUsage =
    "usage: knhost db form NAME FORM -o DIR [--name FILE] [--root ROOT]\n";

// The bytes of a file of the machine; false when it cannot be read.
bool ReadMachineFile(const String& rFile, std::string& rBytes) {
  // Read answers 0 at the end and also when it fails, so the error state after the loop tells the
  // two apart. A file of 9000 bytes can arrive as 4096, 4096 and 808. The bytes are appended to
  // whatever rBytes already holds.
  FileStream aFile(rFile, STREAM_READ);
  char aBuffer[4096];
  while (uint32_t n = aFile.Read(aBuffer, sizeof aBuffer)) rBytes.append(aBuffer, n);
  return aFile.GetError() == ERRCODE_NONE;
}
// The framework's open request runs (nothing here shows the document).
void RunPosted() {
  while (Application::AnyInput(0xFFFF)) Application::ProcessPendingMessage();
}

// Stores the file of this computer as the new form of the database.
bool StoreForm(TbxModule& rModule, TbeDatabase& rDatabase, const String& rForm,
               const std::string& rHostFile) {
  std::ifstream aIn(rHostFile, std::ios::binary);
  // The iterators read the stream's buffer directly and leave its state alone. A file that did not
  // open is therefore still marked as failed in the next test, while an empty file passes and
  // gives no bytes.
  const std::string aBytes((std::istreambuf_iterator<char>(aIn)), std::istreambuf_iterator<char>());
  if (!aIn.good() && !aIn.eof()) {
    std::fprintf(stderr, "knhost: %s cannot be read\n", rHostFile.c_str());
    return false;
  }
  // A path on the machine's drive, not on this computer, because StoreFromFile takes a file of the
  // machine. The name is fixed, and STREAM_TRUNC drops what an earlier run left in it.
  const String aFile("C:\\KNHOST.PMW");
  {
    // The inner block ends the stream's life before StoreFromFile opens the same file.
    FileStream aOut(aFile, STREAM_WRITE | STREAM_TRUNC);
    aOut.Write(aBytes.data(), static_cast<uint32_t>(aBytes.size()));
    // Closed before the error is read, so that a failure while writing out the last bytes counts
    // too.
    aOut.Close();
    if (aOut.GetError() != ERRCODE_NONE) {
      std::fprintf(stderr, "knhost: the form's file cannot be written\n");
      return false;
    }
  }
  TbxDbObject* pNew = rModule.GetServices()->NewForm(&rDatabase, rForm, false);
  if (!pNew) {
    std::fprintf(stderr, "knhost: the form cannot be made (is the name taken?)\n");
    return false;
  }
  // Holds the form while it is being stored; the Release below pairs with it, and no return may
  // come between the two.
  pNew->AddRef();
  const bool bStored = static_cast<TbxDocumentObject*>(pNew)->StoreFromFile(aFile);
  if (!bStored) std::fprintf(stderr, "knhost: the form cannot be stored\n");
  pNew->Release();
  return bStored;
}
}  // namespace

int RunDbFormJob(int nArgs, const char* const* ppArgs) {
  DbOptions aOptions;
  std::string aMessage;
  if (!ParseDbOptions(nArgs, ppArgs, true, aOptions, aMessage, true) ||
      aOptions.aWords.size() != 2 || aOptions.aOutput.empty()) {
    std::fprintf(stderr, "knhost: %s\n%s",
                 aMessage.empty() ? "db form takes NAME, FORM and -o DIR" : aMessage.c_str(),
                 kUsage);
    return 2;
  }
  DbSession aSession(aOptions.aRoot);
  TbeDatabase* pDatabase = aSession.StartWithDatabase(aOptions.aWords[0]);
  if (!pDatabase) return 1;
  TbxModule& rModule = aSession.GetModule();
  const String aForm(pel::Utf8ToAnsi(aOptions.aWords[1]).c_str());
  // Storing comes before OpenContent, which then finds the new form under the same name.
  if (!aOptions.aName.empty() && !StoreForm(rModule, *pDatabase, aForm, aOptions.aName)) {
    pDatabase->Release();
    return 1;
  }
  TbxDbObject* pObject =
      rModule.GetServices()->OpenContent(pDatabase, TBX_CONTENT_FORM, aForm, false);
  // The job's own reference ends here, whether or not the form was found, so the later exits need
  // not think of the database.
  pDatabase->Release();
  if (!pObject) {
    std::fprintf(stderr, "knhost: the database \"%s\" has no form \"%s\"\n", aOptions.aWords[0].c_str(),
                 aOptions.aWords[1].c_str());
    return 1;
  }
  pObject->AddRef();
  auto* pForm = static_cast<TbxDocumentObject*>(pObject);
  // Stays 1 through each failing branch; only a fully written file sets it to 0.
  int nExit = 1;
  std::string aText;
  // The chain stops at the first step that fails. The comma expression runs the posted messages
  // after a successful Show and before the temporary files are asked for, and the test for an
  // empty list protects the access to element 0.
  if (!pForm->Show(false)) {
    std::fprintf(stderr, "knhost: the form cannot be shown: %s\n",
                 pel::AnsiToUtf8(pForm->GetError()->GetEngineStatus().GetMessage()).c_str());
  } else if ((RunPosted(), pForm->GetTempFiles().empty()) ||
             !ReadMachineFile(pForm->GetTempFiles()[0].GetPath(), aText)) {
    std::fprintf(stderr, "knhost: the frameset file cannot be read\n");
  } else {
    std::error_code ec;
    // With the error code form a failure does not throw; a folder that is still missing shows when
    // the file below cannot be written.
    std::filesystem::create_directories(aOptions.aOutput, ec);
    const std::filesystem::path aOut = std::filesystem::path(aOptions.aOutput) / "frameset.htm";
    std::ofstream aFile(aOut, std::ios::binary);
    aFile << aText;
    // Flushed before the test, since a write error may appear only when the buffered bytes leave.
    if (aFile.flush()) {
      std::printf("%s\n%s\n", aOut.string().c_str(), aText.c_str());
      nExit = 0;
    } else {
      std::fprintf(stderr, "knhost: %s cannot be written\n", aOut.string().c_str());
    }
  }
  pObject->Release();
  return nExit;
}
