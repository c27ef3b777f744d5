// Bookmark files of the database module's registry as the module reads them from its bookmark
// folder: the input is one bookmark file (and, as a text, one URL). The registry lists its
// databases, looks a title up, adds a bookmark of its own and removes it again. Invariants: a
// URL read from any text writes a text that reads back as the same URL; the bookmark the
// registry added is found by its title and gone after its removal; the input's file is left.
#include <cstddef>
#include <cstdint>

#include "app/iniconfig.h"
#include "core/tbxbookmarks.h"
#include "fuzzsession.h"
#include "kutils/filestream.h"
#include "kutils/filesystem.h"
#include "kutils/url.h"

namespace {

constexpr const char* kFolder = "C:\\FUZZMARK";
constexpr const char* kInput = "C:\\FUZZMARK\\INPUT.URL";
constexpr const char* kDatabase = "C:\\FUZZMARK\\FUZZ.PMB";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  knfuzz::Session();
  const auto nLen = static_cast<uint16_t>(nSize < STRING_MAXLEN ? nSize : STRING_MAXLEN);
  const String aText(reinterpret_cast<const char*>(pData), nLen);
  const Url aUrl(aText);
  if (aUrl.IsValid() && Url(aUrl.GetText()) != aUrl) knfuzz::Broken("a URL reads back otherwise");

  if (!FileExists(kFolder)) MakeDirectory(kFolder);
  {
    FileStream aFile(kInput, STREAM_WRITE | STREAM_TRUNC);
    aFile.Write(pData, static_cast<uint32_t>(nSize));
  }
  // The input's URL as an INI reader sees it, before the registry works on the folder.
  IniConfig aInput(kInput);
  aInput.SetGroup("InternetShortcut");
  const Url aInputUrl(aInput.ReadKey("URL"));
  TbxBookmarks aMarks(kFolder);
  aMarks.GetDatabaseNames();
  aMarks.GetDatabaseFile(aText);
  aMarks.Add(kDatabase, "Fuzz");
  if (!aMarks.GetDatabaseFile("Fuzz").EqualsIgnoreCase(kDatabase))
    knfuzz::Broken("an added bookmark is not found");
  aMarks.Remove(kDatabase);
  if (!aMarks.GetDatabaseFile("Fuzz").IsEmpty()) knfuzz::Broken("a removed bookmark is found");
  // Only a bookmark of the same database goes with it.
  if (!FileExists(kInput) &&
      !TbxBookmarks::IsSameUrl(aInputUrl, TbxBookmarks::GetDatabaseUrl(kDatabase)))
    knfuzz::Broken("a bookmark of another database was removed");
  RemoveFile(kInput);
  return 0;
}
