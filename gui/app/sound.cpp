/*
 * Holds the public side of the sound object: it translates MCI errors, converts between Time and
 * milliseconds, and hands the device work to a SoundImpl. File name and time range are only stored
 * there and take effect in a later Play or GetLength. When no SoundImpl could be made, calls
 * answer false, error 9, an empty name or a zero time.
 */
#include "app/sound.h"

#include "app/soundimpl.h"

namespace {

struct ErrorPair {
  uint32_t nMci;
  uint32_t nSound;
};
// 306, which SoundImpl::Send answers without a command entry, becomes 9, the error GetError gives
// when there is no SoundImpl.
constexpr ErrorPair kErrors[] = {
    {0, 0},   {266, 3}, {288, 4}, {306, 9},  {276, 10}, {287, 9}, {278, 3}, {296, 12}, {282, 2},
    {272, 3}, {281, 5}, {275, 5}, {348, 11}, {304, 5},  {262, 6}, {263, 9}, {264, 7},  {274, 8},
};

}  // namespace

uint32_t SoundErrorOf(uint32_t nMciError) {
  for (const ErrorPair& e : kErrors)
    if (e.nMci == nMciError) return e.nSound;
  return 1;
}

uint32_t SoundMilliseconds(const Time& rTime) {
  return rTime.GetHour() * 3600000u + rTime.GetMin() * 60000u + rTime.GetSec() * 1000u +
         rTime.Get100Sec() * 10u;
}

// Each remainder feeds the next smaller unit: 3723457 gives 1 h, 2 min, 3 s and 45 hundredths, and
// the last 7 ms are dropped.
Time SoundTime(uint32_t nMs) {
  const auto nHours = static_cast<uint16_t>(nMs / 3600000);
  nMs %= 3600000;
  const auto nMinutes = static_cast<uint16_t>(nMs / 60000);
  nMs %= 60000;
  const auto nSeconds = static_cast<uint16_t>(nMs / 1000);
  nMs %= 1000;
  return Time(nHours, nMinutes, nSeconds, static_cast<uint16_t>(nMs / 10));
}

Sound::Sound() : pImpl(SoundImpl::Make(this)) {}

Sound::~Sound() = default;

void Sound::SetFileName(const String& rFileName) {
  if (!pImpl) return;
  pImpl->aFileName = rFileName;
  pImpl->bNameChanged = true;
}

const String& Sound::GetFileName() const {
  // Static because the caller gets a reference, which must outlive this call.
  static const String aNone;
  return pImpl ? pImpl->aFileName : aNone;
}

bool Sound::IsPlaying() const { return pImpl && pImpl->bPlaying; }
void Sound::SetLoop(bool bLoop) {
  if (pImpl) pImpl->bLoop = bLoop;
}
bool Sound::IsLoop() const { return pImpl && pImpl->bLoop; }
uint16_t Sound::GetNotifyResult() const { return pImpl ? pImpl->nNotifyResult : uint16_t{0}; }
uint32_t Sound::GetError() const { return pImpl ? pImpl->nError : SOUND_ERROR_NOTAVAILABLE; }
void Sound::ClearError() {
  if (pImpl) pImpl->nError = 0;
}

bool Sound::SetStartTime(const Time& rTime) {
  if (!pImpl) return false;
  const uint32_t nMs = SoundMilliseconds(rTime);
  // A refused start leaves the old one in force. To move a range of 1000 to 2000 up to 5000 to
  // 6000, set the end first, since 5000 lies above the old end; to move it down, set the start
  // first.
  if (nMs > pImpl->nEndMs) {
    pImpl->nError = 2;
    return false;
  }
  pImpl->nStartMs = nMs;
  return true;
}

bool Sound::SetEndTime(const Time& rTime) {
  if (!pImpl) return false;
  const uint32_t nMs = SoundMilliseconds(rTime);
  if (nMs < pImpl->nStartMs) {
    pImpl->nError = 2;
    return false;
  }
  pImpl->nEndMs = nMs;
  return true;
}

void Sound::Notify() { aNotifyHdl.Call(this); }

bool Sound::Play(bool bAsync) { return pImpl && pImpl->Play(bAsync); }

bool Sound::Stop(bool bAsync) {
  if (!pImpl) return false;
  // With no open device there is nothing to stop, which counts as success.
  if (!pImpl->bOpen) return true;
  return pImpl->Close(bAsync);
}

bool Sound::Pause(bool bAsync) { return pImpl && pImpl->Pause(bAsync); }

Time Sound::GetLength() { return pImpl ? pImpl->Length() : Time(0, 0, 0, 0); }
