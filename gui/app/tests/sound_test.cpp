// Sounds through MMSYSTEM on the machine's clock: a play for its length with the completion
// told, stop and pause, loops, positions and lengths, the errors with and without the module.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/sound.h"
#include "libraryfixture.h"

namespace {

std::string Le32(uint32_t v) {
  return {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
          static_cast<char>(v >> 24)};
}
std::string Le16(uint16_t v) { return {static_cast<char>(v), static_cast<char>(v >> 8)}; }

// A wave file of 8-bit mono samples at 11025 a second: `ms` milliseconds of sound.
std::string Wave(uint32_t ms) {
  const uint32_t nData = 11025 * ms / 1000;
  const std::string fmt = Le16(1) + Le16(1) + Le32(11025) + Le32(11025) + Le16(1) + Le16(8);
  const std::string chunks =
      "fmt " + Le32(16) + fmt + "data" + Le32(nData) + std::string(nData + (nData % 2), '\x80');
  return "RIFF" + Le32(static_cast<uint32_t>(4 + chunks.size())) + "WAVE" + chunks;
}

// Counts the notifications and what they said.
struct Listener {
  int nCalls = 0;
  uint16_t nLast = 0;
  std::vector<uint16_t> aHeard;
  int32_t Heard(Sound* p) {
    ++nCalls;
    nLast = p->GetNotifyResult();
    aHeard.push_back(nLast);
    return 0;
  }
};

class SoundTest : public LibraryTest {
 protected:
  void SetUp() override {
    win16::mmsystem::RegisterModule(Machine());
    LibraryTest::SetUp();
    std::ofstream(Machine().Root() / "c" / "chime.wav", std::ios::binary) << Wave(500);
    std::ofstream(Machine().Root() / "c" / "bad.wav", std::ios::binary) << "RIFF\x10\0\0\0WAVEjunk";
  }
  // Runs the task's messages while the clock moves on.
  void Run(uint32_t ms) {
    for (uint32_t t = 0; t < ms; t += 10) {
      Machine().Advance(10);
      win16::MSG m;
      while (win16::PeekMessage(&m, 0, 0, 0, win16::PM_REMOVE)) win16::DispatchMessage(&m);
    }
  }
};

TEST_F(SoundTest, APlayLastsItsLengthAndTellsItsEnd) {
  Sound aSound;
  Listener aListener;
  aSound.SetNotifyHdl(Link::Create<&Listener::Heard>(&aListener));
  aSound.SetFileName(String("C:\\CHIME.WAV"));
  EXPECT_EQ(aSound.GetLength(), Time(0, 0, 0, 50));
  ASSERT_TRUE(aSound.Play());
  EXPECT_TRUE(aSound.IsPlaying());
  Run(400);
  EXPECT_TRUE(aSound.IsPlaying());
  EXPECT_EQ(aListener.nCalls, 0);
  Run(200);
  EXPECT_FALSE(aSound.IsPlaying());
  EXPECT_EQ(aListener.nCalls, 1);
  EXPECT_EQ(aListener.nLast, SOUND_NOTIFY_DONE);
  EXPECT_EQ(aSound.GetError(), 0u);
  ASSERT_FALSE(Machine().SoundLog().empty());
}

TEST_F(SoundTest, PauseGoesOnAndStopAborts) {
  Sound aSound;
  Listener aListener;
  aSound.SetNotifyHdl(Link::Create<&Listener::Heard>(&aListener));
  aSound.SetFileName(String("C:\\CHIME.WAV"));
  ASSERT_TRUE(aSound.Play());
  Run(200);
  EXPECT_TRUE(aSound.Pause());
  EXPECT_FALSE(aSound.IsPlaying());
  Run(100);
  // The play was cut by the pause, and the pause itself completed.
  EXPECT_EQ(aListener.aHeard, (std::vector<uint16_t>{SOUND_NOTIFY_ABORTED, SOUND_NOTIFY_DONE}));
  // Play goes on from where it paused: 300 ms remain, not 500.
  ASSERT_TRUE(aSound.Play());
  Run(350);
  EXPECT_FALSE(aSound.IsPlaying());
  EXPECT_EQ(aListener.nLast, SOUND_NOTIFY_DONE);
  ASSERT_TRUE(aSound.Play());
  Run(100);
  EXPECT_TRUE(aSound.Stop());
  EXPECT_FALSE(aSound.IsPlaying());
  Run(50);
  EXPECT_EQ(aListener.nLast, SOUND_NOTIFY_ABORTED);
}

TEST_F(SoundTest, ALoopPlaysAgainOnlyWhenAsynchronous) {
  Sound aSound;
  Listener aListener;
  aSound.SetNotifyHdl(Link::Create<&Listener::Heard>(&aListener));
  aSound.SetFileName(String("C:\\CHIME.WAV"));
  aSound.SetLoop(true);
  ASSERT_TRUE(aSound.Play());
  Run(1600);  // three ends, each starting the next play
  EXPECT_EQ(aListener.nCalls, 3);
  EXPECT_TRUE(aSound.IsPlaying());
  EXPECT_TRUE(aSound.Stop());
  Run(50);
  EXPECT_EQ(aListener.nLast, SOUND_NOTIFY_ABORTED);
  // Played synchronously, the call takes the whole sound and it does not loop.
  aListener = Listener{};
  ASSERT_TRUE(aSound.Play(false));
  Run(1200);
  EXPECT_EQ(aListener.aHeard, std::vector<uint16_t>{SOUND_NOTIFY_DONE});
  EXPECT_FALSE(aSound.IsPlaying());
}

TEST_F(SoundTest, PositionsAndErrors) {
  Sound aSound;
  aSound.SetFileName(String("C:\\CHIME.WAV"));
  EXPECT_TRUE(aSound.SetEndTime(Time(0, 0, 0, 20)));
  EXPECT_FALSE(aSound.SetStartTime(Time(0, 0, 0, 30)));  // after the end
  EXPECT_EQ(aSound.GetError(), 2u);
  aSound.ClearError();
  EXPECT_TRUE(aSound.SetStartTime(Time(0, 0, 0, 10)));
  EXPECT_FALSE(aSound.SetEndTime(Time(0, 0, 0, 5)));  // before the start
  // From 100 to 200 ms: the play ends after 100 ms.
  ASSERT_TRUE(aSound.Play());
  Run(150);
  EXPECT_FALSE(aSound.IsPlaying());
  EXPECT_EQ(aSound.GetNotifyResult(), SOUND_NOTIFY_DONE);
  // A length asked of a file not open leaves no device open.
  Sound aOther;
  aOther.SetFileName(String("C:\\CHIME.WAV"));
  EXPECT_EQ(aOther.GetLength(), Time(0, 0, 0, 50));
  EXPECT_TRUE(aOther.Stop());
  // A file that is no sound, and one that is missing.
  Sound aBad;
  aBad.SetFileName(String("C:\\BAD.WAV"));
  EXPECT_FALSE(aBad.Play());
  EXPECT_NE(aBad.GetError(), 0u);
  aBad.SetFileName(String("C:\\NONE.WAV"));
  EXPECT_FALSE(aBad.Play());
  EXPECT_NE(aBad.GetError(), 0u);
  EXPECT_EQ(aBad.GetLength(), Time(0, 0, 0, 0));
}

TEST_F(SoundTest, TimeConversionsAndTheErrorTable) {
  EXPECT_EQ(SoundMilliseconds(Time(1, 2, 3, 4)), 3723040u);
  EXPECT_EQ(SoundTime(3723049), Time(1, 2, 3, 4));
  EXPECT_EQ(SoundErrorOf(0), 0u);
  EXPECT_EQ(SoundErrorOf(306), 9u);
  EXPECT_EQ(SoundErrorOf(275), 5u);
  EXPECT_EQ(SoundErrorOf(264), 7u);
  EXPECT_EQ(SoundErrorOf(999), 1u);
}

class SoundWithoutModuleTest : public LibraryTest {};

TEST_F(SoundWithoutModuleTest, EveryCommandFailsWithNine) {
  Sound aSound;
  aSound.SetFileName(String("C:\\CHIME.WAV"));
  EXPECT_FALSE(aSound.Play());
  EXPECT_EQ(aSound.GetError(), SOUND_ERROR_NOTAVAILABLE);
  EXPECT_EQ(aSound.GetLength(), Time(0, 0, 0, 0));
  // Beeps go through MessageBeep all the same.
  const size_t nBefore = win16::input::Beeps().size();
  Sound::Beep(SOUND_WARNING);
  Sound::Beep(7);
  ASSERT_EQ(win16::input::Beeps().size(), nBefore + 2);
  EXPECT_EQ(win16::input::Beeps()[nBefore], win16::MB_ICONEXCLAMATION);
  EXPECT_EQ(win16::input::Beeps()[nBefore + 1], 0u);
}

}  // namespace
