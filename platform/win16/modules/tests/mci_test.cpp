// The MCI of MMSYSTEM: wave devices that play on the machine's clock, their notices, their
// errors, and the wave files they refuse.
#include <cstring>

#include "modulefixture.h"

namespace {

using namespace modtest;

using Notice = std::pair<WPARAM, MCIDEVICEID>;

class Mci : public ModuleTest {
 protected:
  void SetUp() override {
    ModuleTest::SetUp();
    mmsystem = LoadLibrary("MMSYSTEM.DLL");
    // In Win16, LoadLibrary reports failure by a value below 32, not by zero alone.
    ASSERT_GE(mmsystem, 32);
    send = Bind<LPFNMCISENDCOMMAND>(mmsystem, "mciSendCommand");
    errorString = Bind<LPFNMCIGETERRORSTRING>(mmsystem, "mciGetErrorString");
    ASSERT_NE(send, nullptr);
    ASSERT_NE(errorString, nullptr);
    hwnd = Window(0, 0, 10, 10);
    // At the default 11025 bytes a second, 22050 bytes last 2 seconds. The times in the tests
    // below are worked out from this length.
    WriteFile("C:\\SOUNDS\\TWO.WAV", Wave(22050));  // 2000 ms
  }
  void TearDown() override { FreeLibrary(mmsystem); }

  // No device exists yet, so the command goes to device 0 and the new id comes back in the block.
  // The id is copied out on failure too, so callers have to check the error first.
  MCIERROR Open(const char* file, MCIDEVICEID* id) {
    MCI_OPEN_PARMS p;
    p.lpstrElementName = file;
    MCIERROR e = send(0, MCI_OPEN, MCI_OPEN_ELEMENT | MCI_WAIT, reinterpret_cast<intptr_t>(&p));
    *id = p.wDeviceID;
    return e;
  }
  MCIDEVICEID OpenTwo() {
    MCIDEVICEID id = 0;
    EXPECT_EQ(Open("C:\\SOUNDS\\TWO.WAV", &id), 0u);
    return id;
  }
  // Every command block has dwCallback, so the window is filled in for all of them; it matters
  // when the flags contain MCI_NOTIFY.
  template <class Parms>
  MCIERROR Send(MCIDEVICEID id, UINT command, DWORD flags, Parms& p) {
    p.dwCallback = hwnd;
    return send(id, command, flags, reinterpret_cast<intptr_t>(&p));
  }
  // The two positions count only with MCI_FROM and MCI_TO. Play(id, MCI_NOTIFY) therefore runs
  // from the current position to the end, although both fields are 0.
  MCIERROR Play(MCIDEVICEID id, DWORD flags, DWORD from = 0, DWORD to = 0) {
    MCI_PLAY_PARMS p;
    p.dwFrom = from;
    p.dwTo = to;
    return Send(id, MCI_PLAY, flags, p);
  }
  MCIERROR Command(MCIDEVICEID id, UINT command, DWORD flags) {
    MCI_GENERIC_PARMS p;
    return Send(id, command, flags, p);
  }
  // The query itself must succeed; a failure is reported here as a test failure, not returned to
  // the caller.
  DWORD Status(MCIDEVICEID id, DWORD item) {
    MCI_STATUS_PARMS p;
    p.dwItem = item;
    EXPECT_EQ(Send(id, MCI_STATUS, MCI_STATUS_ITEM | MCI_WAIT, p), 0u);
    return p.dwReturn;
  }
  MCIERROR SetFormat(MCIDEVICEID id, DWORD format) {
    MCI_SET_PARMS p;
    p.dwTimeFormat = format;
    return Send(id, MCI_SET, MCI_SET_TIME_FORMAT | MCI_WAIT, p);
  }
  // The notices posted to the window so far.
  std::vector<Notice> Notices() {
    std::vector<Notice> out;
    MSG m;
    // The messages are removed as they are read, so each call gives the notices since the previous
    // one, in posting order. The outcome is in wParam and the device id in the low word of lParam.
    while (PeekMessage(&m, hwnd, MM_MCINOTIFY, MM_MCINOTIFY, PM_REMOVE))
      out.emplace_back(m.wParam, LOWORD(static_cast<DWORD>(m.lParam)));
    return out;
  }

  HINSTANCE mmsystem = 0;
  LPFNMCISENDCOMMAND send = nullptr;
  LPFNMCIGETERRORSTRING errorString = nullptr;
  HWND hwnd = 0;
};

TEST_F(Mci, AWaveFileOpensWithItsLengthInEachTimeFormat) {
  MCIDEVICEID id = OpenTwo();
  EXPECT_EQ(id, 1);
  EXPECT_EQ(Status(id, MCI_STATUS_LENGTH), 2000u);
  EXPECT_EQ(Status(id, MCI_STATUS_MODE), MCI_MODE_STOP);
  EXPECT_EQ(Status(id, MCI_STATUS_POSITION), 0u);
  EXPECT_EQ(Status(id, MCI_STATUS_READY), 1u);
  EXPECT_EQ(SetFormat(id, MCI_FORMAT_BYTES), 0u);
  EXPECT_EQ(Status(id, MCI_STATUS_LENGTH), 22050u);
  EXPECT_EQ(Status(id, MCI_STATUS_TIME_FORMAT), MCI_FORMAT_BYTES);
  EXPECT_EQ(SetFormat(id, MCI_FORMAT_HMS), MCIERR_BAD_TIME_FORMAT);

  // 88200 bytes at 22050 samples of 4 bytes a second make 1000 ms, or 88200 / 4 = 22050 samples.
  // Opening it by a lower-case path shows that the case of the name does not matter.
  WriteFile("C:\\SOUNDS\\STEREO.WAV", Wave(88200, 2, 22050, 16));  // 4 bytes a sample
  MCIDEVICEID stereo = 0;
  ASSERT_EQ(Open("c:\\sounds\\stereo.wav", &stereo), 0u);
  EXPECT_EQ(stereo, 2) << "the next free device";
  EXPECT_EQ(Status(stereo, MCI_STATUS_LENGTH), 1000u);
  EXPECT_EQ(SetFormat(stereo, MCI_FORMAT_SAMPLES), 0u);
  EXPECT_EQ(Status(stereo, MCI_STATUS_LENGTH), 22050u);
  EXPECT_EQ(Command(MCI_ALL_DEVICE_ID, MCI_CLOSE, MCI_WAIT), 0u);
  // The closed id is reported ahead of the missing status item, which on an open device would be
  // MCIERR_MISSING_PARAMETER.
  EXPECT_EQ(Command(id, MCI_STATUS, 0), MCIERR_INVALID_DEVICE_ID);
}

// The play starts at tick 100. After 500 + 1499 ms it stands at 1999 of 2000, so no notice may be
// there yet; one more millisecond ends it. The log keeps the starting tick, not the end.
TEST_F(Mci, APlayRunsOnTheClockAndNotifiesAtItsEnd) {
  MCIDEVICEID id = OpenTwo();
  machine_.Advance(100);
  ASSERT_EQ(Play(id, MCI_NOTIFY), 0u);
  EXPECT_EQ(Status(id, MCI_STATUS_MODE), MCI_MODE_PLAY);
  machine_.Advance(500);
  EXPECT_EQ(Status(id, MCI_STATUS_POSITION), 500u);
  machine_.Advance(1499);
  EXPECT_TRUE(Notices().empty());
  machine_.Advance(1);
  EXPECT_EQ(Notices(), (std::vector<Notice>{{MCI_NOTIFY_SUCCESSFUL, id}}));
  EXPECT_EQ(Status(id, MCI_STATUS_MODE), MCI_MODE_STOP);
  EXPECT_EQ(Status(id, MCI_STATUS_POSITION), 2000u);

  const std::vector<SoundRecord>& log = machine_.SoundLog();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].source, SoundRecord::Source::Mci);
  EXPECT_EQ(log[0].name, "C:\\SOUNDS\\TWO.WAV");
  EXPECT_EQ(log[0].file, "C:\\SOUNDS\\TWO.WAV");
  EXPECT_EQ(log[0].tick, 100u);
  EXPECT_EQ(log[0].lengthMs, 2000u);
}

TEST_F(Mci, TheNoticeArrivesThroughTheMessageLoopAsTheScriptWaits) {
  MCIDEVICEID id = OpenTwo();
  ASSERT_EQ(Play(id, MCI_NOTIFY | MCI_FROM | MCI_TO, 500, 1500), 0u);
  // The play lasts 1500 - 500 = 1000 ms, so the first wait falls one short and the second
  // completes it. An early notice would leave a step pending.
  input::Script({input::Wait(999), input::Wait(1)});
  MSG m;
  ASSERT_TRUE(GetMessage(&m, 0, MM_MCINOTIFY, MM_MCINOTIFY));
  EXPECT_EQ(m.message, MM_MCINOTIFY);
  EXPECT_EQ(m.time, 1000u) << "posted when the clock passed the end";
  EXPECT_EQ(input::Pending(), 0u);
}

// Both commands abort the running play's notice. MCI_STOP asks for a notice of its own, which
// follows the aborted one, while MCI_PAUSE does not ask, so one notice comes. The paused position
// stays at 400 however far the clock runs, and 2000 - 400 = 1600 ms remain when the play goes on.
TEST_F(Mci, StopAndPauseAbortThePlayAndAPausedPlayGoesOn) {
  MCIDEVICEID id = OpenTwo();
  ASSERT_EQ(Play(id, MCI_NOTIFY), 0u);
  machine_.Advance(300);
  EXPECT_EQ(Command(id, MCI_STOP, MCI_NOTIFY | MCI_WAIT), 0u);
  EXPECT_EQ(Notices(),
            (std::vector<Notice>{{MCI_NOTIFY_ABORTED, id}, {MCI_NOTIFY_SUCCESSFUL, id}}));
  EXPECT_EQ(Status(id, MCI_STATUS_POSITION), 300u);
  EXPECT_EQ(Status(id, MCI_STATUS_MODE), MCI_MODE_STOP);

  ASSERT_EQ(Play(id, MCI_NOTIFY | MCI_FROM, 0), 0u);
  machine_.Advance(400);
  EXPECT_EQ(Command(id, MCI_PAUSE, MCI_WAIT), 0u);
  EXPECT_EQ(Notices(), (std::vector<Notice>{{MCI_NOTIFY_ABORTED, id}}));
  EXPECT_EQ(Status(id, MCI_STATUS_MODE), MCI_MODE_PAUSE);
  machine_.Advance(5000);
  EXPECT_EQ(Status(id, MCI_STATUS_POSITION), 400u);
  ASSERT_EQ(Play(id, MCI_NOTIFY), 0u);  // on from where it paused
  machine_.Advance(1599);
  EXPECT_TRUE(Notices().empty());
  machine_.Advance(1);
  EXPECT_EQ(Notices(), (std::vector<Notice>{{MCI_NOTIFY_SUCCESSFUL, id}}));
}

// A play without MCI_FROM continues the one running, whose notice then becomes superseded. With
// MCI_FROM it starts anew, and the old notice becomes aborted. From 1500 there are 500 ms left to
// the end.
TEST_F(Mci, ANewPlaySupersedesOrAbortsTheOneRunning) {
  MCIDEVICEID id = OpenTwo();
  ASSERT_EQ(Play(id, MCI_NOTIFY), 0u);
  machine_.Advance(100);
  ASSERT_EQ(Play(id, MCI_NOTIFY | MCI_TO, 0, 1000), 0u);  // goes on, to a new end
  EXPECT_EQ(Notices(), (std::vector<Notice>{{MCI_NOTIFY_SUPERSEDED, id}}));
  ASSERT_EQ(Play(id, MCI_NOTIFY | MCI_FROM, 1500), 0u);  // starts again elsewhere
  EXPECT_EQ(Notices(), (std::vector<Notice>{{MCI_NOTIFY_ABORTED, id}}));
  machine_.Advance(500);
  EXPECT_EQ(Notices(), (std::vector<Notice>{{MCI_NOTIFY_SUCCESSFUL, id}}));
  ASSERT_EQ(Play(id, MCI_NOTIFY | MCI_FROM, 0), 0u);
  // Closing during a play posts the play's aborted notice first and then the successful one of the
  // close itself.
  EXPECT_EQ(Command(id, MCI_CLOSE, MCI_NOTIFY), 0u);
  EXPECT_EQ(Notices(),
            (std::vector<Notice>{{MCI_NOTIFY_ABORTED, id}, {MCI_NOTIFY_SUCCESSFUL, id}}));
}

TEST_F(Mci, AWaitedPlayReturnsWhenItHasPlayed) {
  MCIDEVICEID id = OpenTwo();
  ASSERT_EQ(Play(id, MCI_WAIT | MCI_NOTIFY | MCI_FROM | MCI_TO, 500, 1250), 0u);
  // The test never advances the clock; MCI_WAIT itself runs it through the 1250 - 500 = 750 ms of
  // the play.
  EXPECT_EQ(machine_.Ticks(), 750u);
  EXPECT_EQ(Notices(), (std::vector<Notice>{{MCI_NOTIFY_SUCCESSFUL, id}}));
  EXPECT_EQ(Status(id, MCI_STATUS_POSITION), 1250u);
  EXPECT_EQ(Status(id, MCI_STATUS_MODE), MCI_MODE_STOP);
}

TEST_F(Mci, SeeksAndTheErrorsOfCommands) {
  MCIDEVICEID id = OpenTwo();
  MCI_SEEK_PARMS seek;
  seek.dwTo = 1200;
  EXPECT_EQ(Send(id, MCI_SEEK, MCI_TO | MCI_WAIT, seek), 0u);
  EXPECT_EQ(Status(id, MCI_STATUS_POSITION), 1200u);
  // Leaves the device at 2000, the position that the check after the error table expects to find
  // unchanged.
  EXPECT_EQ(Send(id, MCI_SEEK, MCI_SEEK_TO_END, seek), 0u);
  EXPECT_EQ(Status(id, MCI_STATUS_POSITION), 2000u);

  struct Case {
    const char* what;
    MCIERROR error;
    MCIERROR expected;
  };
  MCI_STATUS_PARMS status;
  MCI_SET_PARMS set;
  // One past the length of 2000. It takes effect only in the case that passes MCI_TO; the other
  // seeks ignore it.
  seek.dwTo = 2001;
  // The commands run here, in the order of the rows, while the array is being filled. The loop
  // below just compares results, so the position and notice checks after it cover all the rows
  // together.
  const Case cases[] = {
      {"play from past the end", Play(id, MCI_FROM, 2001), MCIERR_OUTOFRANGE},
      {"play to past the end", Play(id, MCI_TO, 0, 2500), MCIERR_OUTOFRANGE},
      {"play backwards", Play(id, MCI_FROM | MCI_TO, 1500, 1000), MCIERR_OUTOFRANGE},
      {"seek nowhere", Send(id, MCI_SEEK, MCI_WAIT, seek), MCIERR_MISSING_PARAMETER},
      {"seek two ways", Send(id, MCI_SEEK, MCI_SEEK_TO_START | MCI_SEEK_TO_END, seek),
       MCIERR_FLAGS_NOT_COMPATIBLE},
      {"seek past the end", Send(id, MCI_SEEK, MCI_TO, seek), MCIERR_OUTOFRANGE},
      {"status of nothing", Send(id, MCI_STATUS, MCI_WAIT, status), MCIERR_MISSING_PARAMETER},
      {"set the door", Send(id, MCI_SET, MCI_SET_DOOR_OPEN, set), MCIERR_UNSUPPORTED_FUNCTION},
      {"no such device", Command(9, MCI_PLAY, 0), MCIERR_INVALID_DEVICE_ID},
      {"no such command", Command(id, 0x0899, 0), MCIERR_UNRECOGNIZED_COMMAND},
      {"a notice without a block", send(id, MCI_STOP, MCI_NOTIFY, 0), MCIERR_NULL_PARAMETER_BLOCK},
  };
  for (const Case& c : cases) EXPECT_EQ(c.error, c.expected) << c.what;
  EXPECT_EQ(Status(id, MCI_STATUS_POSITION), 2000u) << "a failed command changes nothing";
  // The last row asked for a notice but failed, so none may be posted.
  EXPECT_TRUE(Notices().empty());
}

// Both files hold valid wave data, so their refusal comes from the name alone: without a device
// type the extension picks the device.
TEST_F(Mci, OpeningFindsTheDeviceByTypeOrExtension) {
  WriteFile("C:\\SOUNDS\\TUNE.MID", Wave(100));
  WriteFile("C:\\SOUNDS\\NOEXT", Wave(100));
  MCIDEVICEID id = 0;
  EXPECT_EQ(Open("C:\\SOUNDS\\GONE.WAV", &id), MCIERR_FILE_NOT_FOUND);
  EXPECT_EQ(Open("C:\\SOUNDS\\TUNE.MID", &id), MCIERR_EXTENSION_NOT_FOUND);
  EXPECT_EQ(Open("C:\\SOUNDS\\NOEXT", &id), MCIERR_EXTENSION_NOT_FOUND);
  MCI_OPEN_PARMS p;
  // Mixed case here and lower case further down are both recognised, so the type's name is matched
  // without regard to case.
  p.lpstrDeviceType = "WaveAudio";
  p.lpstrElementName = "C:\\SOUNDS\\NOEXT";
  EXPECT_EQ(Send(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_ELEMENT, p), 0u) << "the type decides";
  p.lpstrDeviceType = "sequencer";
  EXPECT_EQ(Send(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_ELEMENT, p), MCIERR_INVALID_DEVICE_NAME);
  p.lpstrDeviceType = "waveaudio";
  // The block still holds an element name, but without MCI_OPEN_ELEMENT it does not count, and the
  // file name is reported missing.
  EXPECT_EQ(Send(0, MCI_OPEN, MCI_OPEN_TYPE, p), MCIERR_FILENAME_REQUIRED);
  EXPECT_EQ(send(0, MCI_OPEN, MCI_OPEN_ELEMENT, 0), MCIERR_NULL_PARAMETER_BLOCK);
}

TEST_F(Mci, MalformedWaveFilesAreRefused) {
  const std::string fmt = Chunk("fmt ", PcmFormat(1, 11025, 8));
  const std::string data = Chunk("data", std::string(100, '\x80'));
  const std::string good = Riff(fmt + data);
  std::string longRiff = good;
  // The size is 4 + 24 + 108 = 136, so adding 1 to its lowest byte needs no carry into the next.
  longRiff[4] = static_cast<char>(longRiff[4] + 1);  // one byte more than the file has
  // The data chunk claims 101 bytes where 100 follow, while the RIFF size is right for what is
  // there. The fault is thus in the chunk alone.
  std::string longChunk = Riff(fmt + "data" + Le32(101) + std::string(100, '\x80'));
  // Two channels of 8 bits need a block alignment of 2, but the format says 1.
  std::string misaligned =
      Riff(Chunk("fmt ", Le16(1) + Le16(2) + Le32(11025) + Le32(22050) + Le16(1) + Le16(8)) + data);
  std::string rateless = Riff(Chunk("fmt ", PcmFormat(1, 0, 8)) + data);
  // The alignment of 2 and the byte rate of 22050 agree with each other, so the sample size is
  // what gets this one refused.
  std::string twelveBits = Riff(
      Chunk("fmt ", Le16(1) + Le16(1) + Le32(11025) + Le32(22050) + Le16(2) + Le16(12)) + data);
  struct Case {
    const char* what;
    std::string bytes;
    MCIERROR expected;
  };
  // The first four rows mark how much is tolerated: extra bytes after the form, unknown chunks,
  // and a missing pad byte at the very end. The others each break one rule of the layout.
  const Case cases[] = {
      {"a good file", good, 0},
      {"bytes after the RIFF form", good + "trailing", 0},
      {"other chunks on the way", Riff(fmt + Chunk("LIST", "INFOabc") + data), 0},
      {"an odd last chunk without its pad", Riff(fmt + "data" + Le32(3) + "\x80\x80\x80"), 0},
      {"not RIFF", "RIFX" + good.substr(4), MCIERR_INVALID_FILE},
      {"not WAVE", good.substr(0, 8) + "AVI " + good.substr(12), MCIERR_INVALID_FILE},
      {"shorter than a header", good.substr(0, 11), MCIERR_INVALID_FILE},
      {"a RIFF size past the file", longRiff, MCIERR_INVALID_FILE},
      {"a chunk past the RIFF size", longChunk, MCIERR_INVALID_FILE},
      {"half a chunk header", Riff(fmt + data + "dat"), MCIERR_INVALID_FILE},
      {"a short format", Riff(Chunk("fmt ", PcmFormat(1, 11025, 8).substr(0, 14)) + data),
       MCIERR_INVALID_FILE},
      {"data before the format", Riff(data + fmt), MCIERR_INVALID_FILE},
      {"no data", Riff(fmt), MCIERR_INVALID_FILE},
      {"two formats", Riff(fmt + fmt + data), MCIERR_INVALID_FILE},
      {"a block alignment that does not fit", misaligned, MCIERR_INVALID_FILE},
      {"no sample rate", rateless, MCIERR_INVALID_FILE},
      {"12-bit PCM", twelveBits, MCIERR_INVALID_FILE},
  };
  for (const Case& c : cases) {
    WriteFile("C:\\SOUNDS\\CASE.WAV", c.bytes);
    MCIDEVICEID id = 0;
    MCIERROR e = Open("C:\\SOUNDS\\CASE.WAV", &id);
    EXPECT_EQ(e, c.expected) << c.what;
    // An accepted file is closed again to free its device; otherwise the id of 1 expected after
    // the loop would not show that the refused files kept none.
    if (e == 0) Command(id, MCI_CLOSE, MCI_WAIT);
  }
  MCIDEVICEID id = 0;
  EXPECT_EQ(Open("C:\\SOUNDS\\TWO.WAV", &id), 0u);
  EXPECT_EQ(id, 1) << "no refused file kept a device";
}

TEST_F(Mci, ErrorTextsAreCutToTheBuffer) {
  char text[128];
  EXPECT_TRUE(errorString(MCIERR_FILE_NOT_FOUND, text, sizeof text));
  EXPECT_GT(std::strlen(text), 0u);
  char shortText[8];
  EXPECT_TRUE(errorString(MCIERR_FILE_NOT_FOUND, shortText, sizeof shortText));
  // The buffer of 8 holds 7 characters and the terminating zero.
  EXPECT_EQ(std::string(shortText), std::string(text).substr(0, 7));
  EXPECT_FALSE(errorString(9999, text, sizeof text));
  // An unknown code also empties the buffer, so the text of the earlier call is not left in it.
  EXPECT_STREQ(text, "");
  EXPECT_FALSE(errorString(MCIERR_FILE_NOT_FOUND, nullptr, 0));
}

// The device is opened and played by the second task. Ending that task closes it, so its id is no
// longer valid in the first, and the clock can pass the 2000 ms end of the play without touching a
// closed device.
TEST_F(Mci, ATasksDevicesCloseWithIt) {
  HTASK first = machine_.CurrentTask();
  HTASK second = machine_.StartTask("SECOND");
  machine_.SwitchTask(second);
  MCIDEVICEID id = OpenTwo();
  ASSERT_EQ(Play(id, 0), 0u);
  machine_.SwitchTask(first);
  machine_.EndTask(second);
  EXPECT_EQ(Command(id, MCI_STATUS, 0), MCIERR_INVALID_DEVICE_ID);
  machine_.Advance(5000);  // its end no longer comes
}

}  // namespace
