// The module's two settings in the application's configuration: the bookmark folder (key 26)
// and the address source (key 130).
#include <string>

#include "core/tbxsettings.h"
#include "kotlib/configmanager.h"
#include "tavfrm/configstore.h"
#include "tbxfixture.h"

namespace {

// The length is passed explicitly, so the copy does not stop at a zero character inside the text.
std::string Str(const String& r) { return std::string(r.GetStr(), r.Len()); }

using SettingsTest = TbxTest;

TEST_F(SettingsTest, TheBookmarkFolderIsKeptAsAFullPath) {
  TbxSettings aSettings;
  EXPECT_EQ(Str(aSettings.GetBookmarkDir()), "C:\\KNSUITE\\USER\\BOOKMARK");  // the default
  // The cases below use folders that exist as well as C:\NEW\FOLDER, which is not created here: a
  // path is stored without its folder having to exist.
  ASSERT_TRUE(MakeFolders("C:\\MARKS\\OLD"));
  struct Case {
    const char* pGiven;
    const char* pStored;
  };
  // In the second case "OLD\.." cancels out, "." is dropped and the closing backslash is cut,
  // which leaves C:\MARKS.
  const Case aCases[] = {
      {"c:\\marks\\", "C:\\MARKS"},
      {"C:\\MARKS\\OLD\\..\\.\\", "C:\\MARKS"},
      {"marks\\old", "C:\\MARKS\\OLD"},  // from the machine's current folder
      {"C:\\", "C:\\"},                  // a root keeps its backslash
      {"C:\\NEW\\FOLDER", "C:\\NEW\\FOLDER"},
  };
  for (const Case& c : aCases) {
    aSettings.SetBookmarkDir(c.pGiven);
    EXPECT_EQ(Str(aSettings.GetBookmarkDir()), c.pStored) << c.pGiven;
    // The key is read directly too, which shows that the setter stores the full path itself and
    // that the getter does not merely tidy it on the way out.
    EXPECT_EQ(Str(App().GetConfigManager()->ReadKey(26)), c.pStored) << c.pGiven;
  }
}

TEST_F(SettingsTest, TheAddressSourceIsTwoTokensOrNothing) {
  ConfigManager& rConfig = *App().GetConfigManager();
  struct Case {
    const char* pStored;
    const char* pDatabase;
    const char* pTable;
  };
  const Case aCases[] = {
      {"", "", ""},
      {"Shop", "", ""},  // one token: neither
      {"Shop;Addresses", "Shop", "Addresses"},
      {"Shop;Addresses;More", "Shop", "Addresses"},
      {";Addresses", "", "Addresses"},
  };
  // One settings object serves all the cases while the key changes behind it, so the getters must
  // read the configuration anew and may not keep an earlier answer.
  TbxSettings aSettings;
  for (const Case& c : aCases) {
    rConfig.WriteKey(130, c.pStored);
    EXPECT_EQ(Str(aSettings.GetAddressDatabase()), c.pDatabase) << c.pStored;
    EXPECT_EQ(Str(aSettings.GetAddressTable()), c.pTable) << c.pStored;
  }
  aSettings.SetAddressSource("Shop", "Addresses");
  EXPECT_EQ(Str(rConfig.ReadKey(130)), "Shop;Addresses");
  // The key still holds "Shop;Addresses" here, so the empty result shows that an incomplete source
  // clears the old one instead of leaving it.
  aSettings.SetAddressSource("Shop", "");  // a part missing stores nothing
  EXPECT_EQ(Str(rConfig.ReadKey(130)), "");
  EXPECT_TRUE(aSettings.GetAddressDatabase().IsEmpty());
  aSettings.SetAddressSource("", "Addresses");
  EXPECT_EQ(Str(rConfig.ReadKey(130)), "");
}

}  // namespace
