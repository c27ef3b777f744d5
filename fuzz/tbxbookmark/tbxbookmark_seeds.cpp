// Seeds of the bookmark target: bookmark files as the registry writes them, with statement
// and file URLs, titles above 127 and escaped characters, and one written by hand.
#include <string>
#include <vector>

#include "fuzzhooks.h"

std::vector<KnFuzzSeed> KnFuzzSeeds() {
  return {
      KnFuzzTextSeed("database.url",
                     "[InternetShortcut]\r\nURL=private:explorer/database/C:\\DATA\\SHOP.PMB\r\n"
                     "Title=Shop\r\n"),
      KnFuzzTextSeed(
          "statement.url",
          "[InternetShortcut]\r\nURL=private:explorer/database/C:\\A.PMB#Statement:M%FCller"
          "%090%09SELECT * FROM t WHERE d = %231998-01-01%23 AND n LIKE 'a%25'\r\n"
          "Title=M\xFCller\r\n"),
      KnFuzzTextSeed("file.url",
                     "[InternetShortcut]\r\nURL=file:///C:/TEMP/FORM1.HTM#top\r\nTitle=Form\r\n"),
      KnFuzzTextSeed(
          "same.url",
          "[InternetShortcut]\r\nURL=private:explorer/database/c:\\fuzzmark\\fuzz.pmb\r\n"
          "Title=Other\r\n"),
      KnFuzzTextSeed("by-hand.url",
                     "; a bookmark\n[internetshortcut]\nurl = private:explorer/database/C:\\X.PMB\n"
                     "title=\n[InternetShortcut]\nURL=http://example.com/\n"),
  };
}
