// jolib_mkcompound: writes a compound file with the streams and the title given, for the
// tests' fixtures and the host's examples.
//
//   jolib_mkcompound OUT [--version 3|4] [--title TEXT] [--stream NAME FILE]...
//                        [--text NAME TEXT]...
//
// --stream takes the bytes of a host file, --text writes one text in the utility library's
// text format (as the suite's documents keep their first text). A NAME with "/" lies in the
// storages it names, which are made. Names and texts are UTF-8 here and code page 1252 in the
// file. Exit code 0 when written, 1 on bad input (with a message), 2 on a usage error.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "file/jotext.h"
#include "jolib.h"
#include "win16/machine.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: jolib_mkcompound OUT [--version 3|4] [--title TEXT] "
               "[--stream NAME FILE]... [--text NAME TEXT]...\n");
  return 2;
}

int Fail(const std::string& rMessage) {
  std::fprintf(stderr, "jolib_mkcompound: %s\n", rMessage.c_str());
  return 1;
}

// The storage a "/"-separated name lies in, made when missing; the last part goes to rLeaf.
CountedRef<JoStorage> Parent(const CountedRef<JoStorage>& pRoot, const String& rPath, String& rLeaf) {
  CountedRef<JoStorage> pStorage = pRoot;
  const uint16_t nParts = rPath.GetTokenCount('/');
  for (uint16_t i = 0; i + 1 < nParts && pStorage && !pStorage->HasError(); ++i)
    pStorage = pStorage->OpenStorage(rPath.GetToken(i, '/'), JO_MODE_READ | JO_MODE_WRITE);
  rLeaf = rPath.GetToken(static_cast<uint16_t>(nParts == 0 ? 0 : nParts - 1), '/');
  return pStorage;
}

}  // namespace

int main(int nArgs, char** ppArgs) {
  if (nArgs < 2 || ppArgs[1][0] == '-') return Usage();
  const std::filesystem::path aOut = ppArgs[1];
  uint16_t nVersion = JO_VERSION_3;
  // Checked before anything is written.
  for (int i = 2; i < nArgs; ++i) {
    const std::string aOption = ppArgs[i];
    const int nValues = aOption == "--stream" || aOption == "--text" ? 2
                        : aOption == "--title" || aOption == "--version" ? 1
                                                                          : -1;
    if (nValues < 0 || i + nValues >= nArgs) return Usage();
    if (aOption == "--version") {
      const std::string aValue = ppArgs[i + 1];
      if (aValue != "3" && aValue != "4") return Usage();
      nVersion = aValue == "4" ? JO_VERSION_4 : JO_VERSION_3;
    }
    i += nValues;
  }

  win16::Machine aMachine;
  const CountedRef<JoStorage> pRoot = new JoStorage("C:\\OUT.CFB", 0x0803, nVersion);
  JoStorage& aStorage = *pRoot;
  if (aStorage.HasError()) return Fail("the file cannot be made");
  for (int i = 2; i < nArgs; ++i) {
    const std::string aOption = ppArgs[i];
    String aFirst;
    if (!jo::FromUtf8(ppArgs[i + 1], aFirst)) return Fail("a text is too long");
    if (aOption == "--version") {
      ++i;
    } else if (aOption == "--title") {
      JoDocumentInfo aInfo;
      aInfo.SetTitle(aFirst);
      if (!aInfo.Save(aStorage)) return Fail("the title cannot be written");
      ++i;
    } else {
      String aLeaf;
      CountedRef<JoStorage> pParent = Parent(pRoot, aFirst, aLeaf);
      CountedRef<JoStream> pStream =
          pParent && !pParent->HasError() ? pParent->OpenStream(aLeaf, 0x0803) : nullptr;
      if (!pStream || pStream->HasError())
        return Fail("no stream \"" + std::string(ppArgs[i + 1]) + "\" can be made");
      if (aOption == "--text") {
        String aText;
        if (!jo::FromUtf8(ppArgs[i + 2], aText)) return Fail("a text is too long");
        pStream->WriteByteString(aText);
      } else {
        std::ifstream aIn(ppArgs[i + 2], std::ios::binary);
        if (!aIn) return Fail(std::string("cannot read ") + ppArgs[i + 2]);
        const std::string aBytes((std::istreambuf_iterator<char>(aIn)), {});
        if (aBytes.size() > JO_MAX_STREAM) return Fail(std::string(ppArgs[i + 2]) + " is too large");
        pStream->Write(aBytes.data(), static_cast<uint32_t>(aBytes.size()));
      }
      if (!pStream->Commit()) return Fail("the stream cannot be written");
      i += 2;
    }
  }
  if (!aStorage.Commit()) return Fail("the file cannot be written");
  std::error_code aError;
  std::filesystem::copy_file(aMachine.Root() / "c" / "OUT.CFB", aOut,
                             std::filesystem::copy_options::overwrite_existing, aError);
  if (aError) return Fail("cannot write " + aOut.string() + ": " + aError.message());
  return 0;
}
