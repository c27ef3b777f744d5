// Libraries of the machine loaded by name: once, found entries with letter case ignored, and a
// missing library not tried again.
#include "kotlib/libraryloader.h"

#include <gtest/gtest.h>

#include <string>

#include "libraryfixture.h"
#include "win16.h"

namespace {

constexpr const char* kModule = "KOTLTEST.DLL";  // the tests' libkotltest.so

using InitEntry = int();

using LibraryLoaderTest = LibraryTest;

TEST_F(LibraryLoaderTest, LoadsOnceFindsEntriesIgnoringCaseAndFreesAtTheEnd) {
  {
    LibraryLoader aLoader(kModule);
    ASSERT_TRUE(aLoader.IsLoaded());
    EXPECT_EQ(win16::GetModuleUsage(win16::GetModuleHandle(kModule)), 1);
    // Exported as "_INITTESTDLL", asked in mixed case.
    InitEntry* pInit = aLoader.GetFunctionAs<InitEntry>("_InitTestDll");
    ASSERT_NE(pInit, nullptr);
    const int nFirst = pInit();
    EXPECT_EQ(aLoader.GetFunctionAs<InitEntry>("_INITTESTDLL"), pInit);
    EXPECT_EQ(aLoader.GetFunction("_inittestdll"), aLoader.GetFunction("_INITTESTDLL"));
    EXPECT_EQ(pInit(), nFirst + 1);
    // Lookups load nothing more.
    EXPECT_EQ(win16::GetModuleUsage(win16::GetModuleHandle(kModule)), 1);
    EXPECT_EQ(aLoader.GetFunction("_DeInitTestDll"), nullptr);
    EXPECT_EQ(aLoader.GetFunction(""), nullptr);
    EXPECT_EQ(aLoader.GetFunction(String(std::string(256, 'A').c_str())), nullptr);
  }
  EXPECT_EQ(win16::GetModuleHandle(kModule), 0);
}

TEST_F(LibraryLoaderTest, AMissingLibraryIsNotTriedAgain) {
  LibraryLoader aLoader("NOSUCH.DLL");
  EXPECT_FALSE(aLoader.IsLoaded());
  EXPECT_EQ(aLoader.GetFunction("_InitTestDll"), nullptr);
  // The library appears afterwards: this loader still does not load it.
  static const win16::ModuleExport kExports[] = {
      {"_INITTESTDLL", 1, win16::ExportAddress(+[] { return 0; })}};
  static const win16::ExportTable kTable{kExports};
  Machine().RegisterModule("NOSUCH", &kTable);
  EXPECT_FALSE(aLoader.IsLoaded());
  EXPECT_EQ(aLoader.GetFunction("_InitTestDll"), nullptr);
  EXPECT_EQ(win16::GetModuleHandle("NOSUCH"), 0);
  // A new loader finds it.
  LibraryLoader aSecond("nosuch.dll");
  EXPECT_TRUE(aSecond.IsLoaded());
  EXPECT_NE(aSecond.GetFunction("_InitTestDll"), nullptr);
}

TEST_F(LibraryLoaderTest, NamesWithFoldersOrBeyond255CharactersAreRefused) {
  // The stand-in would find the module by its stem; the loader does not ask it.
  for (const char* pName : {"C:\\KNSUITE\\KOTLTEST.DLL", "..\\KOTLTEST.DLL", "lib/KOTLTEST.DLL",
                            "C:KOTLTEST.DLL", ""}) {
    SCOPED_TRACE(pName);
    LibraryLoader aLoader(pName);
    EXPECT_FALSE(aLoader.IsLoaded());
  }
  const std::string aLong = std::string(252, 'K') + ".DLL";
  EXPECT_FALSE(LibraryLoader(aLong.c_str()).IsLoaded());
  EXPECT_TRUE(LibraryLoader::IsPlainName(std::string(255, 'K').c_str()));
  EXPECT_FALSE(LibraryLoader::IsPlainName(std::string(256, 'K').c_str()));
  EXPECT_EQ(win16::GetModuleHandle(kModule), 0);
}

}  // namespace
