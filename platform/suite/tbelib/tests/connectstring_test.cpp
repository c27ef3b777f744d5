// Reading connection strings and writing values that read back.
#include <gtest/gtest.h>

#include <memory>

#include "allocationsweep.h"
#include "tbeconnectstring.h"

namespace {

TEST(ConnectString, ValuesFlagsAndNumbers) {
  const TbeConnectString a(
      " typ = TXT ;DSN=C:\\DATA;hdr;fix=false;del=59;str=\";dec=x1;;"
      "pwd={se;c=r}}et} ;empty=;typ=DBF");
  EXPECT_STREQ(a.GetValue("typ").GetStr(), "TXT");       // the first of two
  EXPECT_STREQ(a.GetValue("dsn").GetStr(), "C:\\DATA");  // keys in any letter case
  EXPECT_STREQ(a.GetValue("hdr").GetStr(), "");
  EXPECT_STREQ(a.GetValue("absent").GetStr(), "");
  EXPECT_STREQ(a.GetValue("pwd").GetStr(), "se;c=r}et");
  EXPECT_TRUE(a.HasKey("empty"));
  EXPECT_FALSE(a.HasKey("absent"));
  EXPECT_TRUE(a.GetBool("hdr"));
  EXPECT_FALSE(a.GetBool("fix", true));
  EXPECT_TRUE(a.GetBool("absent", true));
  EXPECT_FALSE(a.GetBool("absent"));
  EXPECT_TRUE(a.GetBool("dec", true));  // no truth value: the default
  EXPECT_EQ(a.GetNumber("del"), 59);
  EXPECT_EQ(a.GetNumber("dec", -1), -1);
  EXPECT_EQ(a.GetNumber("str", 7), 7);
  EXPECT_EQ(a.GetNumber("absent", 3), 3);
  EXPECT_EQ(TbeConnectString("n=-12;m=99999999999").GetNumber("n"), -12);
  EXPECT_EQ(TbeConnectString("m=99999999999").GetNumber("m", 1), 1);
  // Letter case counts when asked to.
  EXPECT_STREQ(TbeConnectString("Key=v", ';', '=', 0).GetValue("key").GetStr(), "");
  // An unclosed brace, or text after the closing one, reads as written.
  EXPECT_STREQ(TbeConnectString("a={open;b=1").GetValue("a").GetStr(), "{open");
  EXPECT_STREQ(TbeConnectString("a={x}y;b=1").GetValue("a").GetStr(), "{x}y");
  // Braces may hold separators; "}}" inside them is one "}".
  const TbeConnectString aBraced("a={x}}y};b={open;c={z};d=1");
  EXPECT_STREQ(aBraced.GetValue("a").GetStr(), "x}y");
  EXPECT_STREQ(aBraced.GetValue("b").GetStr(), "open;c={z");
  EXPECT_EQ(aBraced.GetNumber("d"), 1);
}

TEST(ConnectString, TheRemainderKeepsUnknownPairsAsWritten) {
  const TbeConnectString a("typ=ODBC;dsn=x; pwdsave ;table=t;DRIVER={A;B};uid=u");
  EXPECT_STREQ(a.GetRemainder("typ;dsn;table;uid;").GetStr(), "pwdsave;DRIVER={A;B}");
  EXPECT_STREQ(a.GetRemainder("TYP;DSN;TABLE;UID;PWDSAVE;DRIVER").GetStr(), "");
  EXPECT_STREQ(TbeConnectString("").GetRemainder("a").GetStr(), "");
}

TEST(ConnectString, ComposedValuesReadBack) {
  for (const char* pValue : {"plain", "with;semicolon", "a=b", "{braced}", "x}y", " padded ", "",
                             "C:\\DATA\\FILE.TXT"}) {
    const String aComposed = TbeConnectString::ComposeValue(pValue);
    const String aText = String("k=") + aComposed + ";other=1";
    const TbeConnectString a(aText);
    EXPECT_STREQ(a.GetValue("k").GetStr(), pValue) << aText.GetStr();
    EXPECT_EQ(a.GetNumber("other"), 1) << aText.GetStr();
  }
  EXPECT_STREQ(TbeConnectString::ComposeValue("plain").GetStr(), "plain");
  EXPECT_STREQ(TbeConnectString::ComposeValue("a;b}").GetStr(), "{a;b}}}");
}

// Each text the reader makes fails once in turn: the reader says so, or has read it all.
TEST(ConnectString, EveryAllocationCanFail) {
  const String aText(" typ = TXT ;DSN=C:\\DATA;hdr;pwd={se;c=r}}et} ;empty=;typ=DBF");
  std::unique_ptr<TbeConnectString> pRead;
  const uint32_t nFailed = SweepAllocationFailures(
      [&] { pRead = std::make_unique<TbeConnectString>(aText); },
      [&] {
        if (pRead->IsComplete()) {
          EXPECT_STREQ(pRead->GetValue("typ").GetStr(), "TXT");
          EXPECT_STREQ(pRead->GetValue("dsn").GetStr(), "C:\\DATA");
          EXPECT_STREQ(pRead->GetValue("pwd").GetStr(), "se;c=r}et");
          EXPECT_TRUE(pRead->GetBool("hdr"));
          EXPECT_TRUE(pRead->HasKey("empty"));
          EXPECT_STREQ(pRead->GetRemainder("typ;dsn;pwd").GetStr(), "hdr;empty=");
        }
        pRead.reset();
      });
  EXPECT_GT(nFailed, 0u);
}

}  // namespace
