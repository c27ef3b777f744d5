// sndPlaySound and MessageBeep: what they play, as the machine's sound log records it.
#include <cstring>

#include "modulefixture.h"

namespace {

using namespace modtest;
using Source = SoundRecord::Source;

// Plays wave files through sndPlaySound on a simulated machine and checks the results against its
// sound log and millisecond clock. SetUp binds the function out of MMSYSTEM.DLL and lays down
// waves of known length, so the tests can advance the clock to the exact end of a sound. The log
// holds the sounds that started, which is why refused calls are checked by its size as well as by
// their return value.
class Sound : public ModuleTest {
 protected:
  void SetUp() override {
    ModuleTest::SetUp();
    mmsystem = LoadLibrary("MMSYSTEM.DLL");
    ASSERT_GE(mmsystem, 32);
    play = Bind<LPFNSNDPLAYSOUND>(mmsystem, "sndPlaySound");
    ASSERT_NE(play, nullptr);
    // The lengths fit 11025 samples a second: 22050 samples make 2000 ms, and 5512 make 499.95 ms,
    // which the log gives as 500.
    WriteFile("C:\\WINDOWS\\CHIMES.WAV", Wave(5512));  // 500 ms
    WriteFile("C:\\WINDOWS\\DING.WAV", Wave(1102));    // 100 ms
    WriteFile("C:\\SOUNDS\\TWO.WAV", Wave(22050));     // 2000 ms
    // The file name ends at the comma; the rest of the entry is its description.
    WriteProfileString("sounds", "SystemAsterisk", "chimes.wav,Asterisk");
  }
  void TearDown() override { FreeLibrary(mmsystem); }
  HINSTANCE mmsystem = 0;
  LPFNSNDPLAYSOUND play = nullptr;
};

TEST_F(Sound, PlaysAnEntryOfWinIniOrAFileForItsLength) {
  EXPECT_TRUE(play("SystemAsterisk", SND_ASYNC));
  EXPECT_EQ(machine_.Ticks(), 0u) << "an asynchronous sound returns at once";
  EXPECT_TRUE(play("C:\\SOUNDS\\TWO.WAV", SND_SYNC));
  EXPECT_EQ(machine_.Ticks(), 2000u) << "a synchronous one when it has played";
  const std::vector<SoundRecord>& log = machine_.SoundLog();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].source, Source::PlaySound);
  EXPECT_EQ(log[0].name, "SystemAsterisk");
  EXPECT_EQ(log[0].file, "C:\\WINDOWS\\CHIMES.WAV");
  EXPECT_EQ(log[0].alert, SND_ASYNC);
  EXPECT_EQ(log[0].lengthMs, 500u);
  EXPECT_EQ(log[1].file, "C:\\SOUNDS\\TWO.WAV");
  // The record carries the start time, not the end at 2000, and the asynchronous sound before it
  // did not move the clock.
  EXPECT_EQ(log[1].tick, 0u);
}

TEST_F(Sound, ASoundNotFoundGivesTheDefaultUnlessToldOtherwise) {
  EXPECT_FALSE(play("C:\\SOUNDS\\GONE.WAV", SND_ASYNC)) << "no default sound is set";
  WriteProfileString("sounds", "SystemDefault", "ding.wav,Default");
  EXPECT_FALSE(play("C:\\SOUNDS\\GONE.WAV", SND_ASYNC | SND_NODEFAULT));
  EXPECT_TRUE(machine_.SoundLog().empty());
  WriteFile("C:\\SOUNDS\\BAD.WAV", "RIFF....WAVE");
  // This file exists but holds no usable wave. The default plays instead, and the record keeps the
  // requested name beside the file really played.
  EXPECT_TRUE(play("C:\\SOUNDS\\BAD.WAV", SND_ASYNC));
  ASSERT_EQ(machine_.SoundLog().size(), 1u);
  EXPECT_EQ(machine_.SoundLog()[0].name, "C:\\SOUNDS\\BAD.WAV");
  EXPECT_EQ(machine_.SoundLog()[0].file, "C:\\WINDOWS\\DING.WAV");
}

TEST_F(Sound, NoStopWaitsForTheSoundPlayingAndNullStopsIt) {
  ASSERT_TRUE(play("SystemAsterisk", SND_ASYNC));
  // One millisecond short of the 500 ms length, so the sound still counts as playing; the next
  // single step ends it.
  machine_.Advance(499);
  EXPECT_FALSE(play("C:\\SOUNDS\\TWO.WAV", SND_ASYNC | SND_NOSTOP));
  machine_.Advance(1);
  EXPECT_TRUE(play("SystemAsterisk", SND_ASYNC | SND_LOOP));
  machine_.Advance(5000);
  EXPECT_FALSE(play("SystemAsterisk", SND_ASYNC | SND_NOSTOP)) << "a loop plays on";
  EXPECT_TRUE(play(nullptr, 0));
  EXPECT_TRUE(play("SystemAsterisk", SND_ASYNC | SND_NOSTOP));
  // The first sound, the loop and the last one. Neither the two refusals nor the null call that
  // stops the loop adds a record.
  EXPECT_EQ(machine_.SoundLog().size(), 3u);
}

TEST_F(Sound, AnImageInMemoryIsReadWithinItsBlock) {
  const std::string wave = Wave(1102);
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(wave.size()));
  auto* image = static_cast<char*>(GlobalLock(block));
  std::memcpy(image, wave.data(), wave.size());
  EXPECT_TRUE(play(image, SND_MEMORY | SND_ASYNC));
  EXPECT_EQ(machine_.SoundLog().back().lengthMs, 100u);
  image[4] = static_cast<char>(image[4] + 1);  // the form claims one byte past the block
  EXPECT_FALSE(play(image, SND_MEMORY | SND_ASYNC | SND_NODEFAULT));
  GlobalUnlock(block);
  GlobalFree(block);
  const std::string onTheStack = Wave(1102);
  EXPECT_FALSE(play(onTheStack.c_str(), SND_MEMORY | SND_NODEFAULT))
      << "an image outside any block has no size to check against";
  EXPECT_EQ(machine_.SoundLog().size(), 1u);
}

TEST_F(Sound, MessageBeepIsRecordedInTheSameLog) {
  machine_.Advance(40);
  MessageBeep(MB_ICONEXCLAMATION);
  ASSERT_EQ(machine_.SoundLog().size(), 1u);
  EXPECT_EQ(machine_.SoundLog()[0].source, Source::Beep);
  EXPECT_EQ(machine_.SoundLog()[0].alert, MB_ICONEXCLAMATION);
  EXPECT_EQ(machine_.SoundLog()[0].tick, 40u);
}

}  // namespace
