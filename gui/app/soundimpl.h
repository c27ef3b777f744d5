// The state of a Sound and its traffic with MCI through the task's binding.
#pragma once

#include <cstdint>

#include "app/sound.h"

class SoundImpl {
 public:
  // Binds MMSYSTEM for the task on first use and makes the notification window; null when
  // the memory cannot be had.
  static SoundImpl* Make(Sound* pSound);
  ~SoundImpl();

  bool Play(bool bAsync);
  bool Pause(bool bAsync);
  // Closes the device; false (with the error) when MCI failed.
  bool Close(bool bAsync);
  Time Length();
  // A completion message of the device.
  void Completed(uint16_t nOutcome);

  Sound* pSound = nullptr;
  uint16_t nDeviceId = 0;
  uint16_t hWnd = 0;
  uint32_t nError = 0;
  String aFileName;
  bool bPaused = false;
  bool bOpen = false;
  bool bNameChanged = false;
  bool bPlaying = false;
  bool bPlayAsync = false;
  bool bLoop = false;
  uint16_t nNotifyResult = SOUND_NOTIFY_NONE;
  uint32_t nStartMs = 0;
  uint32_t nEndMs = 0xFFFFFFFF;

 private:
  explicit SoundImpl(Sound* pOwner) : pSound(pOwner) {}
  // Opens the device of the file; the MCI result.
  uint32_t Open();
  // The system layer: one MCI command (306 without MMSYSTEM), the window.
  uint32_t Send(uint16_t nMessage, uint32_t nFlags, void* pParams);
  bool MakeWindow();
  void DestroyWindow();
};
