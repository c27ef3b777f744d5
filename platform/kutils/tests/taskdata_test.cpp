/*
 * Checks the data that kutils/taskdata.h keeps per task: numbered application slots, a task value,
 * a started flag and one library record, all reached through the task that SelectTask chose last.
 * The fixture registers a maker and a destroyer that log into the variables below, and the tests
 * compare that log with the pointers from GetGlobalData. Selection and registration outlast a
 * single test, so TearDown ends the tasks used here and returns to task 0. The system language
 * test at the end needs no task and runs without the fixture.
 */
#include <gtest/gtest.h>

#include <vector>

#include "kutils/taskdata.h"

// The GUI library's record, as far as this test needs one.
struct GlobalData {
  int nSerial = 0;
};

namespace {

// Both a count and the source of serials: the first record made in a test gets nSerial 1, the next
// one 2.
int gMade = 0;
std::vector<int> gDestroyed;
bool gMakerFails = false;
// Compared as an address only; the record behind it is deleted by the time a test looks.
GlobalData* gSeenWhileDestroying = nullptr;

GlobalData* MakeGlobalData() {
  if (gMakerFails) return nullptr;
  auto* p = new GlobalData;
  p->nSerial = ++gMade;
  return p;
}

void DestroyGlobalData(GlobalData* p) {
  // The serial is logged first, because nothing can be read from the record after the delete.
  gDestroyed.push_back(p->nSerial);
  // The library's end code still reaches its record while it is taken down.
  gSeenWhileDestroying = GetGlobalData();
  delete p;
}

class TaskData : public ::testing::Test {
 protected:
  void SetUp() override {
    gMade = 0;
    gDestroyed.clear();
    gMakerFails = false;
    RegisterGlobalData(&MakeGlobalData, &DestroyGlobalData);
  }
  void TearDown() override {
    // EndTask works on the selected task, so each one is selected first. This runs while the
    // destroyer is still registered, so that leftover records are freed before the pair is
    // withdrawn.
    for (TaskId n : {TaskId{0}, TaskId{0x101}, TaskId{0x102}}) {
      SelectTask(n);
      EndTask();
    }
    SelectTask(0);
    RegisterGlobalData(nullptr, nullptr);
  }
};

TEST_F(TaskData, SlotsBelongToTheirTask) {
  int a = 0, b = 0;
  SelectTask(0x101);
  ASSERT_NE(GetAppData(23), nullptr);
  EXPECT_EQ(*GetAppData(23), nullptr);
  *GetAppData(23) = &a;
  SelectTask(0x102);
  EXPECT_EQ(GetSelectedTask(), 0x102);
  EXPECT_EQ(*GetAppData(23), nullptr);
  *GetAppData(23) = &b;
  *GetAppData(APPDATA_SLOTS - 1) = &b;
  SelectTask(0x101);
  EXPECT_EQ(*GetAppData(23), &a);
  EXPECT_EQ(*GetAppData(APPDATA_SLOTS - 1), nullptr);
  // APPDATA_SLOTS is a count, so the last usable index is one below it. From there on the address
  // of the slot is null, not just its content.
  EXPECT_EQ(GetAppData(APPDATA_SLOTS), nullptr);
  EXPECT_EQ(GetAppData(0xFFFF), nullptr);
}

TEST_F(TaskData, TaskValueBelongsToItsTaskUntilItsEnd) {
  SelectTask(0x101);
  EXPECT_EQ(GetTaskValue(), 0u);
  SetTaskValue(0xFFFF);
  SelectTask(0x102);
  EXPECT_EQ(GetTaskValue(), 0u);
  SetTaskValue(7);
  SelectTask(0x101);
  EXPECT_EQ(GetTaskValue(), 0xFFFFu) << "widened, not sign-extended";
  EndTask();
  // Nothing is selected in between: the value must read 0 straight after the end, while 0x102
  // keeps its 7.
  EXPECT_EQ(GetTaskValue(), 0u);
  SelectTask(0x102);
  EXPECT_EQ(GetTaskValue(), 7u);
}

TEST_F(TaskData, GlobalDataIsMadeOncePerTaskAndEndsWithIt) {
  SelectTask(0x101);
  StartTask();
  EXPECT_TRUE(IsTaskStarted());
  GlobalData* p1 = GetGlobalData();
  ASSERT_NE(p1, nullptr);
  EXPECT_EQ(GetGlobalData(), p1);
  SelectTask(0x102);
  EXPECT_FALSE(IsTaskStarted());
  GlobalData* p2 = GetGlobalData();
  ASSERT_NE(p2, nullptr);
  EXPECT_NE(p1, p2);
  EXPECT_EQ(gMade, 2);

  int a = 0;
  // Copied now, because EndTask deletes the record that p1 points to.
  int nSerial1 = p1->nSerial;
  SelectTask(0x101);
  *GetAppData(5) = &a;
  EndTask();
  EXPECT_EQ(gDestroyed, std::vector<int>{nSerial1});
  EXPECT_FALSE(IsTaskKnown(0x101));
  EXPECT_TRUE(IsTaskKnown(0x102));
  // The other task is untouched; the ended one starts afresh.
  SelectTask(0x102);
  EXPECT_EQ(GetGlobalData(), p2);
  SelectTask(0x101);
  EXPECT_FALSE(IsTaskStarted());
  EXPECT_EQ(*GetAppData(5), nullptr);
  // Serials 1 and 2 went to p1 and p2, so the record made after the restart is the third.
  EXPECT_EQ(GetGlobalData()->nSerial, 3);
}

TEST_F(TaskData, DestroyerStillSeesItsOwnRecord) {
  SelectTask(0x101);
  GlobalData* p = GetGlobalData();
  EndTask();
  EXPECT_EQ(gSeenWhileDestroying, p);
  EXPECT_EQ(gMade, 1);  // no second record made during the end
}

TEST_F(TaskData, FailedMakerIsTriedAgain) {
  gMakerFails = true;
  SelectTask(0x101);
  EXPECT_EQ(GetGlobalData(), nullptr);
  gMakerFails = false;
  EXPECT_NE(GetGlobalData(), nullptr);
  RegisterGlobalData(nullptr, nullptr);
  SelectTask(0x102);
  EXPECT_EQ(GetGlobalData(), nullptr);  // nothing registered
  // The record of 0x101 from the second try still exists, and TearDown needs the destroyer to free
  // it.
  RegisterGlobalData(&MakeGlobalData, &DestroyGlobalData);
}

TEST(SystemLanguage, IsSettableButNeverSystem) {
  LanguageType eOld = GetSystemLanguage();
  SetSystemLanguage(0x0407);
  EXPECT_EQ(GetSystemLanguage(), 0x0407);
  // LANGUAGE_SYSTEM is not stored as a language; the value set before it stays.
  SetSystemLanguage(LANGUAGE_SYSTEM);
  EXPECT_EQ(GetSystemLanguage(), 0x0407);
  SetSystemLanguage(eOld);
}

}  // namespace
