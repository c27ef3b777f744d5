// A database document read from outside: the kind of its data source and its title, from the
// file alone.
#include <gtest/gtest.h>

#include "tbelib.h"
#include "tbetest.h"

namespace {

using tbetest::ReadFile;
using tbetest::WriteFile;

class DocumentInfoTest : public ::testing::Test, public tbetest::MachineTest {};

TEST_F(DocumentInfoTest, GivesKindAndTitleFromTheFileAlone) {
  {
    TbeEnvironment env;
    ASSERT_TRUE(env.RegisterDatabase("C:\\DATA\\A.PMB", "M\xFCller",
                                     "typ=DBF;dsn=C:\\DATA;uid=me;pwd=secret;pwdsave;"))
        << env.GetStatus().GetMessage();
  }
  // Neither the registry nor the key of saved passwords is asked, nor made again.
  const std::filesystem::path registry = Machine().Root() / "c" / "WINDOWS" / "TBELIB.INI";
  const std::filesystem::path key = Machine().Root() / "tbelib.key";
  ASSERT_TRUE(std::filesystem::remove(registry));
  ASSERT_TRUE(std::filesystem::remove(key));
  const std::string before = ReadFile(Host("data/A.PMB"));
  ASSERT_FALSE(before.empty());

  std::string kind = "x", title = "x";
  ASSERT_TRUE(TbeReadDocumentInfo("C:\\DATA\\A.PMB", kind, title));
  EXPECT_EQ(kind, "DBF");
  EXPECT_EQ(title, "M\xFCller");
  EXPECT_EQ(ReadFile(Host("data/A.PMB")), before) << "the file is only read";
  EXPECT_FALSE(std::filesystem::exists(registry));
  EXPECT_FALSE(std::filesystem::exists(key));
  EXPECT_EQ(std::vector<std::filesystem::path>(
                std::filesystem::directory_iterator(Host("data")), {}),
            std::vector<std::filesystem::path>{Host("data/A.PMB")})
      << "no journal is left beside it";
}

TEST_F(DocumentInfoTest, AnythingButADatabaseDocumentIsRefused) {
  WriteFile(Host("data/text.pmb"), "not a database at all");
  {
    // An SQLite file that the engine did not make has no settings.
    TbeEnvironment env;
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(Host("data/other.pmb").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE t(x)", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
  }
  for (const char* file : {"C:\\DATA\\TEXT.PMB", "C:\\DATA\\OTHER.PMB", "C:\\DATA\\NONE.PMB",
                           "C:\\DATA", "C:\\..\\..\\ETC\\PASSWD", ""}) {
    std::string kind = "x", title = "x";
    EXPECT_FALSE(TbeReadDocumentInfo(file, kind, title)) << file;
    EXPECT_EQ(kind, "") << file;
    EXPECT_EQ(title, "") << file;
  }
}

}  // namespace
