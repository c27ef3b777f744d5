// sndPlaySound: one sound at a time, named by a [sounds] entry of WIN.INI, a file, or given as
// a wave image in memory.
#include <span>

#include "modules/mmsystem/mmstate.h"

namespace win16::mm {

namespace {

// The file of a [sounds] entry: its value up to the first comma ("CHIMES.WAV,Chimes").
bool FromEntry(LPCSTR entry, WaveInfo& info, std::string& path) {
  char value[160] = {};
  if (GetProfileString("sounds", entry, "", value, sizeof value) <= 0) return false;
  std::string file(value);
  file = file.substr(0, file.find(','));
  while (!file.empty() && file.back() == ' ') file.pop_back();
  return !file.empty() && ReadWaveFile(file.c_str(), info, path) == 0;
}

// A wave image is read only within the global block that holds it.
bool FromMemory(LPCSTR image, WaveInfo& info) {
  HGLOBAL block = GlobalHandle(image);
  const auto* base = static_cast<const BYTE*>(GlobalLock(block));
  if (base == nullptr) return false;
  const DWORD size = GlobalSize(block);
  const auto* at = reinterpret_cast<const BYTE*>(image);
  bool ok =
      at >= base && static_cast<DWORD>(at - base) <= size &&
      ReadWaveImage(std::span<const BYTE>(at, size - static_cast<DWORD>(at - base)), info) == 0;
  GlobalUnlock(block);
  return ok;
}

}  // namespace

BOOL PlaySound(LPCSTR sound, UINT options) {
  MmState* s = State();
  if (s == nullptr) return FALSE;
  Machine& m = s->machine;
  const DWORD now = m.Ticks();
  const bool playing =
      s->soundPlaying && (s->soundLoops || static_cast<int32_t>(s->soundEnd - now) > 0);
  if (sound == nullptr) {
    s->soundPlaying = false;
    return TRUE;
  }
  if ((options & SND_NOSTOP) != 0 && playing) return FALSE;
  s->soundPlaying = false;
  WaveInfo info;
  std::string name, path;
  bool found = false;
  if ((options & SND_MEMORY) != 0) {
    found = FromMemory(sound, info);
  } else {
    name = sound;
    found = FromEntry(sound, info, path) || ReadWaveFile(sound, info, path) == 0;
  }
  if (!found && (options & SND_NODEFAULT) == 0) found = FromEntry("SystemDefault", info, path);
  if (!found) return FALSE;
  const DWORD length = info.LengthMs();
  m.RecordSound({SoundRecord::Source::PlaySound, options, name, path, now, length});
  if ((options & SND_ASYNC) != 0) {
    s->soundPlaying = true;
    s->soundEnd = now + length;
    s->soundLoops = (options & SND_LOOP) != 0;
  } else {
    m.Advance(length);  // the call returns when the sound has played
  }
  return TRUE;
}

}  // namespace win16::mm
