// Sound files played through the Media Control Interface of MMSYSTEM, which the library binds
// at run time so that it runs on systems without it. A hidden window takes the completion
// messages and turns them into Notify, whose default calls the notify handler.
#pragma once

#include <cstdint>
#include <memory>

#include "kutils/link.h"
#include "kutils/string.h"
#include "kutils/time.h"

class SoundImpl;

// The task's binding of MMSYSTEM, kept in GlobalData: the module and its command entry (null
// when the module is missing).
struct SoundModule {
  uint16_t hModule = 0;
  void* pSendCommand = nullptr;
};
// Library end: the module is let go.
void FreeSoundModule(std::unique_ptr<SoundModule>& rpModule);

// The library's sound errors (the MCI errors are translated into them).
constexpr uint32_t SOUND_ERROR_NONE = 0;
constexpr uint32_t SOUND_ERROR_NOTAVAILABLE = 9;  // among others: no MMSYSTEM

// Sound::Beep kinds.
constexpr uint16_t SOUND_INFO = 1;
constexpr uint16_t SOUND_WARNING = 2;
constexpr uint16_t SOUND_ERROR = 3;
constexpr uint16_t SOUND_QUERY = 4;

// Outcomes of the last completion.
constexpr uint16_t SOUND_NOTIFY_NONE = 0;
constexpr uint16_t SOUND_NOTIFY_DONE = 1;
constexpr uint16_t SOUND_NOTIFY_ABORTED = 2;
constexpr uint16_t SOUND_NOTIFY_FAILED = 3;

class Sound {
 public:
  Sound();
  virtual ~Sound();
  Sound(const Sound&) = delete;
  Sound& operator=(const Sound&) = delete;

  // A new name closes the device at its next use.
  void SetFileName(const String& rFileName);
  const String& GetFileName() const;

  bool Play(bool bAsync = true);
  bool Stop(bool bAsync = false);
  // Answers whether the sound is paused; Play goes on from there.
  bool Pause(bool bAsync = false);
  bool IsPlaying() const;
  // A looping sound played asynchronously starts again after each completion.
  void SetLoop(bool bLoop);
  bool IsLoop() const;
  // False (error 2) for a start after the end, or an end before the start.
  bool SetStartTime(const Time& rTime);
  bool SetEndTime(const Time& rTime);
  Time GetLength();

  uint16_t GetNotifyResult() const;
  uint32_t GetError() const;
  void ClearError();

  void SetNotifyHdl(const Link& rLink) { aNotifyHdl = rLink; }
  const Link& GetNotifyHdl() const { return aNotifyHdl; }
  virtual void Notify();

  static void Beep(uint16_t nKind);

 private:
  friend class SoundImpl;
  std::unique_ptr<SoundImpl> pImpl;
  Link aNotifyHdl;
};

// The library error of an MCI error (1 for one outside the table); milliseconds of a time.
uint32_t SoundErrorOf(uint32_t nMciError);
uint32_t SoundMilliseconds(const Time& rTime);
Time SoundTime(uint32_t nMs);
