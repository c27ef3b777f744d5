/*
 * Opens a loader for a file URL into a MediumLoader pair, then reuses the pair for a missing file
 * and tries a null pair; both failures must return null.
 */
#include "services/mail/mediumloader.h"

#include <gtest/gtest.h>

#include "frameworkfixture.h"
#include "kotlib/dataloader.h"
#include "tavfrm/medium.h"
#include "testdocument.h"

namespace {

using MediumLoaderTest = FrameworkTest;

TEST_F(MediumLoaderTest, AFileIsLoadedAndAMissingOneGivesNoLoader) {
  ASSERT_TRUE(WriteMachineFile("C:\\PAGE.HTM", "<p>page</p>"));
  MediumLoader* pPair = CreateMediumLoader();
  ASSERT_NE(pPair, nullptr);
  EXPECT_EQ(pPair->pMedium, nullptr);
  DataLoader* pLoader = OpenMediumLoader("file:///C:/PAGE.HTM", "private:mail/body", pPair);
  ASSERT_NE(pLoader, nullptr);
  EXPECT_TRUE(pLoader->IsStarted());
  // "<p>page</p>" is 3 + 4 + 4 = 11 bytes.
  EXPECT_EQ(pLoader->GetSize(), 11u);
  EXPECT_EQ(pPair->pMedium->GetReferrer(), String("private:mail/body"));
  // The pair still holds the first loader here, so the failed open has to clear it as well.
  EXPECT_EQ(OpenMediumLoader("file:///C:/MISSING.HTM", String(), pPair), nullptr);
  EXPECT_EQ(pPair->pLoader, nullptr) << "a loader that did not start is deleted";
  EXPECT_EQ(OpenMediumLoader("file:///C:/PAGE.HTM", String(), nullptr), nullptr);
  DeleteMediumLoader(pPair);
}

}  // namespace
