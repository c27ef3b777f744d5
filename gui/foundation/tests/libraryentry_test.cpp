// The library's own native resources, from the resource library that holds them while the
// library is linked into the program.
#include "foundation/libraryentry.h"

#include <gtest/gtest.h>

#include "libraryfixture.h"
#include "win16.h"

namespace {

using OwnResourceTest = LibraryTest;

TEST_F(OwnResourceTest, CursorsBitmapsAndBitmapCopiesOfTheLibrarysModule) {
  using namespace win16;
  // The three patterns: a 40-byte header, two colours and eight rows of four bytes.
  for (const uint16_t nId : {uint16_t{20000}, uint16_t{20010}, uint16_t{20020}}) {
    const HGLOBAL hBlock = CopyOwnBitmapResource(nId);
    ASSERT_NE(hBlock, 0) << nId;
    EXPECT_EQ(GlobalSize(hBlock), 40u + 8u + 32u);
    EXPECT_EQ(GlobalFlags(hBlock) & GMEM_LOCKCOUNT, 0u);
    const auto* pHeader = static_cast<const BITMAPINFOHEADER*>(GlobalLock(hBlock));
    EXPECT_EQ(pHeader->biWidth, 8);
    EXPECT_EQ(pHeader->biBitCount, 1);
    GlobalUnlock(hBlock);
    GlobalFree(hBlock);

    const HBITMAP hBitmap = LoadOwnBitmap(nId);
    ASSERT_NE(hBitmap, 0) << nId;
    BITMAP aInfo;
    ASSERT_EQ(GetObject(hBitmap, sizeof aInfo, &aInfo), static_cast<INT>(sizeof aInfo));
    EXPECT_EQ(aInfo.bmWidth, 8);
    EXPECT_EQ(aInfo.bmHeight, 8);
    DeleteObject(hBitmap);
  }
  // A cursor for every pointer style from 3 on: 10000 to 10048, and no further.
  for (uint16_t nId = 10000; nId <= 10048; ++nId) EXPECT_NE(LoadOwnCursor(nId), 0) << nId;
  EXPECT_EQ(LoadOwnCursor(10049), 0);
  EXPECT_EQ(LoadOwnBitmap(20001), 0);
  EXPECT_EQ(CopyOwnBitmapResource(20001), 0);

  // One module for the task, loaded once and freed at the library end.
  const uint16_t hModule = GetOwnModule();
  ASSERT_NE(hModule, 0);
  EXPECT_EQ(GetModuleHandle("KNGUIRES"), hModule);
  EXPECT_EQ(GetModuleUsage(hModule), 1);
  EndLibrary();
  EXPECT_EQ(GetModuleHandle("KNGUIRES"), 0);
}

}  // namespace
