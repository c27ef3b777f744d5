// Seeds of the profile target: files written by the profile functions (sections and keys
// made, changed and taken away), and one as people write them by hand, with comments, blank
// lines, spaces around the equals sign and both line endings.
#include <string>

#include "fuzzhooks.h"
#include "fuzzsession.h"
#include "profilefile.h"
#include "win16.h"

namespace {

using namespace profilefile;

KnFuzzSeed Written(std::string aName,
                   const std::vector<std::pair<const char*, const char*>>& rKeys) {
  Put({});
  for (const auto& [pKey, pValue] : rKeys)
    win16::WritePrivateProfileString("Options", pKey, pValue, kName);
  win16::WritePrivateProfileString("Recent", "File1", "C:\\DATA\\ADDRESS.DBF", kName);
  win16::WritePrivateProfileString("Recent", "File2", "", kName);
  std::vector<uint8_t> aBytes;
  Get(aBytes);
  return KnFuzzSeed{std::move(aName), aBytes};
}

}  // namespace

std::vector<KnFuzzSeed> KnFuzzSeeds() {
  knfuzz::Session();
  std::vector<KnFuzzSeed> aSeeds;
  aSeeds.push_back(Written("options.ini", {{"Width", "640"}, {"Height", "-480"}, {"Name", "x y"}}));
  aSeeds.push_back(Written("changed.ini",
                           {{"Width", "640"}, {"Width", "800"}, {"Gone", "1"}, {"Gone", nullptr}}));
  const std::string aByHand =
      "; settings\r\n[Options]\r\nWidth = 640 \r\n  Height=480\n\n[options]\nWidth=1\n"
      "Empty=\n=novalue\nnoequals\n[Last Section]\nKey=a=b;c";
  aSeeds.push_back({"by-hand.ini", std::vector<uint8_t>(aByHand.begin(), aByHand.end())});
  return aSeeds;
}
