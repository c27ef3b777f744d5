// Seeds of the explorer URL target: an entry of every kind, a statement with tabs and "#" in
// its text, and texts that are refused.
#include <string>
#include <vector>

#include "app/explorer/dbexplorerurl.h"
#include "fuzzhooks.h"

// Turns eight fixed texts into seeds url0 to url7, then adds a ninth, statement, from a record
// that DbExplorerUrl writes out itself. The target takes the raw characters as its input, so a
// seed is just the text without an ending zero.
std::vector<KnFuzzSeed> KnFuzzSeeds() {
  const char* aTexts[] = {
      "private:explorer/database/C:\\DATA\\SHOP.PMB",
      "private:explorer/database/C:\\DATA\\SHOP.PMB#Tables",
      "private:explorer/database/C:\\DATA\\SHOP.PMB#Table:PEOPLE",
      "private:explorer/database/C:\\DATA\\SHOP.PMB#Query:Old ones",
      "private:explorer/database/C:\\DATA\\SHOP.PMB#Forms",
      "private:explorer/database/C:\\DATA\\SHOP.PMB#Report:Sales",
      "private:explorer/database/C:\\DATA\\..\\SHOP.PMB#Tables",
      "private:explorer/database/C:\\DATA\\SHOP.PMB#Statement:X%092%09SELECT 1",
  };
  std::vector<KnFuzzSeed> aSeeds;
  int n = 0;
  for (const char* p : aTexts) {
    const std::string a = p;
    aSeeds.push_back({"url" + std::to_string(n++), {a.begin(), a.end()}});
  }
  DbExplorerUrl aStatement;
  aStatement.eKind = DbEntryKind::Statement;
  aStatement.aDatabase = "C:\\DATA\\SHOP.PMB";
  aStatement.aName = "Adults";
  // The # that parts file from entry in the texts above and a real tab stand inside the SQL, so
  // GetText has to write them in a form that Read takes back.
  aStatement.aSql = "SELECT * FROM PEOPLE WHERE NAME LIKE 'A%#'\tORDER BY NAME";
  const String aText = aStatement.GetText();
  aSeeds.push_back({"statement", {aText.GetStr(), aText.GetStr() + aText.Len()}});
  return aSeeds;
}
