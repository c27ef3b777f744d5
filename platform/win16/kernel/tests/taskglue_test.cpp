// The machine and the utility library agree on the current task, start and end each task's
// data with the task, and the library's global memory is the machine's global heap.
#include <gtest/gtest.h>

#include <cstring>

#include "kutils/globalmemory.h"
#include "kutils/memorystream.h"
#include "kutils/taskdata.h"
#include "win16.h"

namespace {

using win16::Machine;

// Counts the task records made and destroyed through the utility library.
struct Record {
  int nTag;
};
// Shared by the tests in this file and reset by the fixture. The address of nMade also serves as a
// recognizable slot value.
int nMade = 0;
int nDestroyed = 0;
// The library sees just an opaque GlobalData pointer, so DestroyRecord must cast back to Record
// before it deletes.
GlobalData* MakeRecord() {
  ++nMade;
  return reinterpret_cast<GlobalData*>(new Record{nMade});
}
void DestroyRecord(GlobalData* p) {
  ++nDestroyed;
  delete reinterpret_cast<Record*>(p);
}

class TaskGlue : public testing::Test {
 protected:
  // Registers the pair before a test builds its Machine, so records of the tasks come from
  // MakeRecord.
  TaskGlue() {
    nMade = nDestroyed = 0;
    RegisterGlobalData(&MakeRecord, &DestroyRecord);
  }
  // Takes the callbacks out again, so that later tests do not make or destroy records through
  // them.
  ~TaskGlue() override { RegisterGlobalData(nullptr, nullptr); }
};

TEST_F(TaskGlue, TheSelectedTaskFollowsEverySwitch) {
  Machine m;
  win16::HTASK first = m.CurrentTask();
  EXPECT_EQ(GetSelectedTask(), first);
  EXPECT_TRUE(IsTaskStarted());
  *GetAppData(3) = &nMade;

  win16::HTASK second = m.StartTask("SECOND");
  EXPECT_EQ(GetSelectedTask(), first) << "starting a task does not switch to it";
  m.SwitchTask(second);
  EXPECT_EQ(GetSelectedTask(), second);
  EXPECT_TRUE(IsTaskStarted());
  EXPECT_EQ(*GetAppData(3), nullptr) << "slots are the task's own";
  m.SwitchTask(0x7777);
  EXPECT_EQ(GetSelectedTask(), second) << "no such task: nothing changes";
  m.SwitchTask(first);
  EXPECT_EQ(*GetAppData(3), &nMade);
}

TEST_F(TaskGlue, EndingATaskEndsItsDataAndTheMachineEndsTheRest) {
  // Declared outside the block because the handles are checked again after the machine is gone.
  win16::HTASK first = 0;
  win16::HTASK second = 0;
  {
    Machine m;
    first = m.CurrentTask();
    second = m.StartTask("SECOND");
    // The record is made when a task first asks for it, so asking once in each of the two tasks
    // brings nMade to 2.
    ASSERT_NE(GetGlobalData(), nullptr);  // the first task's
    m.SwitchTask(second);
    ASSERT_NE(GetGlobalData(), nullptr);
    EXPECT_EQ(nMade, 2);

    // Ends the task that is current, which forces the machine to choose another one.
    m.EndTask(second);
    EXPECT_EQ(nDestroyed, 1);
    EXPECT_FALSE(IsTaskKnown(second));
    EXPECT_EQ(GetSelectedTask(), first) << "the machine's current task again";
    EXPECT_TRUE(IsTaskKnown(first));
  }
  // The first task was never ended by hand; the machine's destructor did it.
  EXPECT_EQ(nDestroyed, 2);
  EXPECT_FALSE(IsTaskKnown(first));
  EXPECT_FALSE(IsTaskKnown(second));
}

TEST_F(TaskGlue, GlobalMemoryOfTheLibraryIsTheMachinesHeap) {
  GlobalMemoryProvider* pBefore = &GetGlobalMemory();
  {
    Machine m;
    // Building a Machine installs its own memory provider, and its destructor puts the previous
    // one back, as the last check shows.
    EXPECT_NE(&GetGlobalMemory(), pBefore);
    win16::DWORD nBlocks = win16::GlobalBlockCount(m.CurrentTask());

    MemoryStream aStream;
    const char aText[] = "handed over";
    aStream.Write(aText, sizeof aText);
    // Ownership passes from the stream to the test, which has to free the block itself. It holds
    // 12 bytes: 11 characters and the zero.
    GlobalHandle h = aStream.ReleaseToGlobal();
    ASSERT_NE(h, 0);
    EXPECT_EQ(win16::GlobalBlockCount(m.CurrentTask()), nBlocks + 1);
    EXPECT_EQ(win16::GlobalSize(h), sizeof aText);
    const void* p = win16::GlobalLock(h);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(std::memcmp(p, aText, sizeof aText), 0);
    // The lock was taken through win16 and is dropped through the library, which works only if
    // both count on the same block. False means that no lock is left.
    EXPECT_FALSE(GetGlobalMemory().Unlock(h)) << "unlocked by the last unlock";
    EXPECT_TRUE(GetGlobalMemory().Free(h));
    EXPECT_EQ(win16::GlobalBlockCount(m.CurrentTask()), nBlocks);
    EXPECT_FALSE(GetGlobalMemory().Free(h)) << "already freed";

    // A failure set up on the win16 side must reach the library's Alloc as handle 0.
    win16::FailNextGlobalAllocs();
    EXPECT_EQ(GetGlobalMemory().Alloc(GLOBALMEM_MOVEABLE, 4), 0);
  }
  EXPECT_EQ(&GetGlobalMemory(), pBefore);
}

}  // namespace
