// Data source settings: the pool and its defaults, the types and their keys, and connection
// strings read into items and written back.
#include <memory>
#include <string>

#include "core/datasourcesettings.h"
#include "core/tbxfullpath.h"
#include "kotlib/boolitem.h"
#include "kotlib/itempool.h"
#include "kotlib/itemset.h"
#include "kotlib/stringitem.h"
#include "kotlib/uint16item.h"
#include "tbxfixture.h"

namespace {

// The length is passed along, so the copy does not stop at a null character inside the text.
std::string Str(const String& r) { return std::string(r.GetStr(), r.Len()); }

class DataSourceSettingsTest : public TbxTest {
 protected:
  // The string read into a fresh set and written back.
  std::string RoundTrip(const std::string& rConnect) {
    DataSourceSettings aSettings("C:\\DB\\A.TDB", false, "A", rConnect.c_str());
    // The set is built on the pool of these very settings, so ids that the string does not mention
    // find their defaults there.
    ItemSet aSet(*aSettings.GetPool());
    // This cannot be a fatal check: ASSERT_TRUE returns without a value and so does not compile in
    // a function that returns a string.
    EXPECT_TRUE(aSettings.ParseConnectString(aSet));
    return Str(aSettings.ComposeConnectString(aSet));
  }
  // The settings fill in an absolute path, so the expected strings need the full path of the
  // working folder rather than ".".
  std::string Cwd() { return Str(TbxGetFullPath(".")); }
};

TEST_F(DataSourceSettingsTest, PoolHoldsTheDefaultsOfEveryId) {
  DataSourceSettings aSettings("C:\\DB\\A.TDB", true, "A", "");
  const ItemPool* pPool = aSettings.GetPool();
  ASSERT_NE(pPool, nullptr);
  EXPECT_EQ(Str(pPool->GetName()), "dummy");
  EXPECT_EQ(pPool->GetFirstWhich(), 1);
  EXPECT_EQ(pPool->GetLastWhich(), 28);
  // Defaults are compared as text. Separators appear as decimal codes, so 59 is ";", 34 the double
  // quote, 46 "." and 58 ":". The value of DSK_FILE is the path handed to the constructor.
  const struct {
    uint16_t nId;
    const char* pText;
  } aCases[] = {{DSK_TYP, "DBF"},        {DSK_DSN, ""},
                {DSK_CHARSET, "IBMPC"},  {DSK_FIX, "FALSE"},
                {DSK_HDR, "TRUE"},       {DSK_DEL, "59"},
                {DSK_STR, "34"},         {DSK_DATEDIR, "DMY"},
                {DSK_DATESEP, "46"},     {DSK_TIMEDEL, "58"},
                {DSK_ISDIR, "TRUE"},     {DSK_DELETED, "TRUE"},
                {DSK_EDITABLE, "FALSE"}, {DSK_MAXROWS, "2000"},
                {DSK_EXT, "txt"},        {DSK_FILE, "C:\\DB\\A.TDB"}};
  for (const auto& c : aCases) {
    const PoolItem* p = pPool->GetDefaultItem(c.nId);
    ASSERT_NE(p, nullptr) << c.nId;
    EXPECT_EQ(Str(p->GetValueText()), c.pText) << c.nId;
  }
  // The ids run from 1 to 28 without a gap. The comparison loop further down relies on this, since
  // it uses the result of GetItem() for each id without a null check.
  for (uint16_t n = 1; n <= 28; ++n) EXPECT_NE(pPool->GetDefaultItem(n), nullptr) << n;
  EXPECT_EQ(aSettings.GetName(), String("A"));
}

TEST_F(DataSourceSettingsTest, TypesAndTheirKeys) {
  EXPECT_EQ(DataSourceSettings::GetDataSourceType("ODBC"), DST_ODBC);
  // Case does not matter in type names.
  EXPECT_EQ(DataSourceSettings::GetDataSourceType("dbf"), DST_DBF);
  EXPECT_EQ(DataSourceSettings::GetDataSourceType("FMK"), DST_FMK);
  EXPECT_EQ(DataSourceSettings::GetDataSourceType("XLS"), DST_NONE);
  EXPECT_EQ(DataSourceSettings::GetDataSourceType(""), DST_NONE);
  // "DB" begins both "DBF" and "DB2", but only a full name counts.
  EXPECT_EQ(DataSourceSettings::GetDataSourceType("DB"), DST_NONE);
  EXPECT_TRUE(DataSourceSettings::IsKeyAllowed(DST_ODBC, DSK_PWDSAVE));
  EXPECT_FALSE(DataSourceSettings::IsKeyAllowed(DST_DBF, DSK_HDR));
  EXPECT_TRUE(DataSourceSettings::IsKeyAllowed(DST_TXT, DSK_EXT));
  EXPECT_TRUE(DataSourceSettings::IsKeyAllowed(DST_FMK, DSK_MAXROWS));
  EXPECT_FALSE(DataSourceSettings::IsKeyAllowed(DST_WSQL, DSK_FETCHALL));
  // No type means no keys, not even the type key itself.
  EXPECT_FALSE(DataSourceSettings::IsKeyAllowed(DST_NONE, DSK_TYP));
  EXPECT_FALSE(DataSourceSettings::IsKeyAllowed(DST_TXT, DSK_NAME));
}

TEST_F(DataSourceSettingsTest, DefaultSettingsComposeToADbfStringInTheWorkingFolder) {
  // Nothing is parsed in this test: the set stays empty, so the composed string comes from the
  // pool's defaults and the working folder.
  DataSourceSettings aSettings("", false, "", "");
  ItemSet aSet(*aSettings.GetPool());
  ASSERT_FALSE(Cwd().empty());
  // A true flag is written as its bare key and a false one with "=false". Defaults such as DSK_HDR
  // are missing because the DBF type does not admit them.
  EXPECT_EQ(Str(aSettings.ComposeConnectString(aSet)),
            "typ=DBF;dsn=" + Cwd() + ";charset=IBMPC;isdir;dbase4=false;deleted;");
}

// Pairs come back in an order fixed by the keys, not in that of the input: "charset" given after
// "del" is written before it. Flags the type admits appear even when the input leaves them out,
// while an absent "charset" stays absent.
TEST_F(DataSourceSettingsTest, StringsReadAndWrittenBack) {
  // A separator of one digit is read as a code, so "del=5" stays 5 and does not become 53, the
  // code of the character "5". "del={,}" gives 44, and an empty "str=" is not written at all.
  const struct {
    std::string aIn;
    std::string aOut;
  } aCases[] = {
      // A separator given as its code, as the character itself, and a small code.
      {"typ=TXT;dsn=C:\\T;del=44",
       "typ=TXT;dsn=C:\\T;fix=false;hdr;del=44;datezero=false;datefour=false;isdir;ext=;"},
      {"typ=TXT;dsn=C:\\T;del={,};hdr=false;fix;str=;charset=System;ext=csv",
       "typ=TXT;dsn=C:\\T;charset=System;fix;hdr=false;del=44;datezero=false;datefour=false;"
       "isdir;ext=csv;"},
      {"typ=TXT;dsn=C:\\T;del=5;ext=txt;datedir=DMY;datesep=46;decdel=,",
       "typ=TXT;dsn=C:\\T;fix=false;hdr;del=5;datedir=DMY;datesep=46;datezero=false;"
       "datefour=false;decdel=44;isdir;ext=txt;"},
      // A DBF string loses what DBF does not admit.
      {"typ=DBF;dsn=C:\\D;hdr;charset=ANSI;deleted=false",
       "typ=DBF;dsn=C:\\D;charset=ANSI;isdir;dbase4=false;deleted=false;"},
      // ODBC: the password only when it is to be kept; unknown pairs go through "options".
      {"typ=ODBC;dsn=Sales;uid=ann;pwd=secret;pwdsave;DATABASE=x;Port=5",
       "typ=ODBC;dsn=Sales;uid=ann;pwd=secret;pwdsave;DATABASE=x;Port=5;"},
      {"typ=ODBC;dsn=Sales;uid=ann;pwd=secret", "typ=ODBC;dsn=Sales;uid=ann;pwdsave=false;"},
      {"typ=odbc;dsn=Sales;pwdsave=false;table=T", "typ=odbc;dsn=Sales;pwdsave=false;table=T;"},
      // No "dsn" of its own: DB2 and WSQL write none, FMK the working folder.
      {"typ=DB2;fetchall", "typ=DB2;fetchall;"},
      {"typ=WSQL;table=T", "typ=WSQL;table=T;"},
      {"typ=DB2;maxrows=50", "typ=DB2;fetchall=false;maxrows=50;"},
      // A value holding the separators reads back as one value.
      {"typ=DBF;dsn={C:\\A;DRIVER=x}", "typ=DBF;dsn={C:\\A;DRIVER=x};isdir;dbase4=false;deleted;"},
      {"typ=ODBC;dsn={ Sales }", "typ=ODBC;dsn={ Sales };pwdsave=false;"},
      // An unknown type writes nothing.
      {"typ=XLS;dsn=C:\\X", ""},
      {"", ""},
  };
  for (const auto& c : aCases) EXPECT_EQ(RoundTrip(c.aIn), c.aOut) << c.aIn;
}

// The first pass brings a string into its written form, which may differ from the input in order
// and in added flags. From then on, reading and writing must change nothing.
TEST_F(DataSourceSettingsTest, ComposedStringsOfEveryTypeReadBackToTheSameSettings) {
  // There is one string for each of the six types. Braces protect values holding ";", "=" or outer
  // blanks, and "pwdsave" is set because the password would otherwise be dropped on writing.
  const char* aStrings[] = {
      "typ=ODBC;dsn={a;b};table=T;uid=u;pwd={p=1};pwdsave;charset=System;X=1;",
      "typ=DBF;dsn=C:\\D;table=T;dbase4;deleted=false;charset=ANSI;isdir=false;",
      "typ=TXT;dsn=C:\\T\\A.TXT;fix;hdr=false;charset=System;del=9;str=39;isdir=false;"
      "datedir=YMD;datesep=45;datezero;datefour;timedel=46;decdel=44;thodel=46;ext={ x };",
      "typ=DB2;dsn=D;fetchall;maxrows=10;",
      "typ=WSQL;dsn=W;table=T;",
      "typ=FMK;dsn=F;fetchall=false;maxrows=1;",
  };
  for (const char* p : aStrings) {
    const std::string aOnce = RoundTrip(p);
    EXPECT_EQ(RoundTrip(aOnce), aOnce) << p;
    // The settings themselves: each item as it was read the first time.
    DataSourceSettings a1("", false, "A", p);
    // Each side has settings and a pool of its own, so equal items cannot come from a shared set.
    DataSourceSettings a2("", false, "A", aOnce.c_str());
    ItemSet s1(*a1.GetPool());
    ItemSet s2(*a2.GetPool());
    ASSERT_TRUE(a1.ParseConnectString(s1));
    ASSERT_TRUE(a2.ParseConnectString(s2));
    // All ids are compared, including those the type does not write, so a value lost by
    // ComposeConnectString() shows up here unless it equals the default.
    for (uint16_t n = 1; n <= 28; ++n)
      EXPECT_EQ(Str(s1.GetItem(n)->GetValueText()), Str(s2.GetItem(n)->GetValueText()))
          << p << " id " << n;
  }
}

TEST_F(DataSourceSettingsTest, ParsedItemsHaveTheirKinds) {
  // Keys are taken in either case and with blanks around them. "DEL = ;" has only a blank for its
  // value, and the empty pair after it is passed over.
  DataSourceSettings aSettings("", false, "A", "TYP=txt; DEL = ; ;hdr=no;Str=';datesep=300;x=1");
  ItemSet aSet(*aSettings.GetPool());
  ASSERT_TRUE(aSettings.ParseConnectString(aSet));
  // A blank value counts as empty, which gives 0 and not 32, the code of the blank.
  EXPECT_EQ(aSet.GetItemOf<UInt16Item>(DSK_DEL)->GetValue(), 0);
  EXPECT_EQ(aSet.GetItemOf<UInt16Item>(DSK_STR)->GetValue(), uint16_t{'\''});
  // 300 is above 255, the highest code of a single character, so the separator becomes 0.
  EXPECT_EQ(aSet.GetItemOf<UInt16Item>(DSK_DATESEP)->GetValue(), 0);  // no character's code
  EXPECT_FALSE(aSet.GetItemOf<BoolItem>(DSK_HDR)->GetValue());
  EXPECT_TRUE(aSet.GetItemOf<BoolItem>(DSK_ISDIR)->GetValue());  // absent: its default
  // A pair with an unknown key is kept word for word in the options.
  EXPECT_EQ(Str(aSet.GetItemOf<StringItem>(DSK_OPTIONS)->GetValue()), "x=1");
}

}  // namespace
