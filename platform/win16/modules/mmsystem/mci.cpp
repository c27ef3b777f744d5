// The Media Control Interface of MMSYSTEM with its one device, "waveaudio", which plays wave
// files on the machine's clock.
#include <algorithm>
#include <cstring>
#include <iterator>
#include <string_view>

#include "kernel/ansitext.h"
#include "modules/mmsystem/mmstate.h"

namespace win16::mm {

namespace {

constexpr char kWaveAudio[] = "waveaudio";

HWND CallbackWindow(DWORD callback) { return static_cast<HWND>(LOWORD(callback)); }

// The message is posted, not sent, so the window handles it later from its queue and not in the
// middle of the command. The device's id travels in the low word of lParam.
void Notify(HWND hwnd, WPARAM outcome, MCIDEVICEID id) {
  if (hwnd != 0 && IsWindow(hwnd)) PostMessage(hwnd, MM_MCINOTIFY, outcome, MAKELPARAM(id, 0));
}

// The generic block that every command may carry (its callback comes first in each).
const MCI_GENERIC_PARMS* Generic(intptr_t param) {
  return reinterpret_cast<const MCI_GENERIC_PARMS*>(param);
}

// A command done at once tells its window so when it was given MCI_NOTIFY.
MCIERROR Completed(MCIDEVICEID id, DWORD flags, intptr_t param) {
  // The block is read without a null check here; SendCommand has already refused MCI_NOTIFY with a
  // zero parameter.
  if ((flags & MCI_NOTIFY) != 0)
    Notify(CallbackWindow(Generic(param)->dwCallback), MCI_NOTIFY_SUCCESSFUL, id);
  return 0;
}

// While a device plays, its stored position is stale and the place is worked out from the clock.
// At 22050 bytes per second with one-byte blocks, a play from 0 stands at byte 11025 after 500 ms.
// The unsigned difference stays right when the tick count wraps.
DWORD PositionNow(const MmState& s, const Device& d) {
  if (d.mode != Mode::Playing) return d.position;
  const DWORD elapsed = s.machine.Ticks() - d.playStart;
  // This is the same difference of rounded times that Play schedules with, so position and
  // scheduled end agree.
  const DWORD duration = d.wave.BytesToMs(d.playTo) - d.wave.BytesToMs(d.playFrom);
  if (elapsed >= duration) return d.playTo;
  return std::min(d.playTo, d.playFrom + d.wave.MsToBytes(elapsed));
}

DWORD ToFormat(const Device& d, DWORD bytes) {
  switch (d.timeFormat) {
    case MCI_FORMAT_BYTES: return bytes;
    // The division relies on Parse, which refuses a wave with a blockAlign of 0.
    case MCI_FORMAT_SAMPLES: return bytes / d.wave.blockAlign;
    default: return d.wave.BytesToMs(bytes);
  }
}

// A position given in the device's time format, as data bytes; false past the end.
bool FromFormat(const Device& d, DWORD value, DWORD* bytes) {
  const WaveInfo& w = d.wave;
  switch (d.timeFormat) {
    case MCI_FORMAT_BYTES:
      // Byte positions are cut down to a whole block: with a blockAlign of 4, the value 7 becomes
      // 4.
      if (value > w.dataBytes) return false;
      *bytes = value - value % w.blockAlign;
      return true;
    case MCI_FORMAT_SAMPLES:
      // Checking the sample count first keeps the product below within dataBytes, so it cannot
      // overflow.
      if (value > w.dataBytes / w.blockAlign) return false;
      *bytes = value * w.blockAlign;
      return true;
    default:
      // The full length maps straight to dataBytes, because converting it could fall short: at
      // 22050 bytes per second, 45 ms gives 992 bytes even where the data holds 1000.
      if (value > w.LengthMs()) return false;
      *bytes = value == w.LengthMs() ? w.dataBytes : w.MsToBytes(value);
      return true;
  }
}

// Ends a play where it is; a notified play learns how it ended.
void Interrupt(MmState& s, Device& d, WPARAM outcome) {
  if (d.mode == Mode::Playing) {
    // This must come before the change of mode, since PositionNow returns the old stored position
    // once the device is not playing.
    d.position = PositionNow(s, d);
    // A scheduled end left in place would later find the device playing again and finish the new
    // play too early.
    s.machine.Unschedule(d.playEnd);
    d.playEnd = 0;
    d.mode = Mode::Stopped;
  }
  if (d.notify != 0) {
    Notify(d.notify, outcome, d.id);
    // Clearing the window after the notice limits each play to one notice.
    d.notify = 0;
  }
}

// Reached from the scheduled end or from a waiting Play. The device is put into its stopped state
// before the window is told.
void FinishPlay(Device& d) {
  d.position = d.playTo;
  d.mode = Mode::Stopped;
  d.playEnd = 0;
  HWND notify = d.notify;
  d.notify = 0;
  Notify(notify, MCI_NOTIFY_SUCCESSFUL, d.id);
}

MCIERROR Open(MmState& s, DWORD flags, MCI_OPEN_PARMS* p) {
  if (p == nullptr) return MCIERR_NULL_PARAMETER_BLOCK;
  if ((flags & MCI_OPEN_ELEMENT_ID) != 0) return MCIERR_UNSUPPORTED_FUNCTION;
  bool wave = false;
  if ((flags & MCI_OPEN_TYPE_ID) != 0) {
    // With MCI_OPEN_TYPE_ID the pointer field carries a number in its low word, not the address of
    // a name, so it must not be read as a string.
    wave = LOWORD(static_cast<DWORD>(reinterpret_cast<uintptr_t>(p->lpstrDeviceType))) ==
           MCI_DEVTYPE_WAVEFORM_AUDIO;
    if (!wave) return MCIERR_INVALID_DEVICE_NAME;
  } else if ((flags & MCI_OPEN_TYPE) != 0) {
    if (p->lpstrDeviceType == nullptr) return MCIERR_NULL_PARAMETER_BLOCK;
    if (!AnsiEqualNoCase(p->lpstrDeviceType, kWaveAudio)) return MCIERR_INVALID_DEVICE_NAME;
    wave = true;
  }
  if ((flags & MCI_OPEN_ELEMENT) == 0 || p->lpstrElementName == nullptr)
    return wave ? MCIERR_FILENAME_REQUIRED : MCIERR_MISSING_PARAMETER;
  if (!wave) {
    // The device of a file goes by its extension, as the [mci extensions] of WIN.INI say.
    std::string_view name = p->lpstrElementName;
    // Separators are searched along with the dot, so that a dot in a folder name is not taken for
    // an extension: in "A.B\CHIMES" the last hit is the backslash, and the name is refused.
    size_t dot = name.find_last_of(".\\/:");
    if (dot == std::string_view::npos || name[dot] != '.' ||
        !AnsiEqualNoCase(name.substr(dot + 1), "WAV"))
      return MCIERR_EXTENSION_NOT_FOUND;
  }
  Device d;
  // The device is added to the map only after the file has been read, so a failed open leaves no
  // entry behind.
  if (MCIERROR e = ReadWaveFile(p->lpstrElementName, d.wave, d.path); e != 0) return e;
  // The lowest free id is taken, so ids of closed devices return: with 1 and 3 open, the next is
  // 2. The id that means all devices is never given out.
  MCIDEVICEID id = 1;
  while (s.devices.contains(id)) ++id;
  if (id == MCI_ALL_DEVICE_ID) return MCIERR_OUT_OF_MEMORY;
  d.id = id;
  // The owning task decides which devices a close of all devices reaches, and which OnTaskEnded
  // drops.
  d.task = s.machine.CurrentTask();
  d.element = p->lpstrElementName;
  s.devices.emplace(id, std::move(d));
  p->wDeviceID = id;
  if ((flags & MCI_NOTIFY) != 0) Notify(CallbackWindow(p->dwCallback), MCI_NOTIFY_SUCCESSFUL, id);
  return 0;
}

MCIERROR Play(MmState& s, Device& d, DWORD flags, const MCI_PLAY_PARMS* p) {
  if ((flags & (MCI_FROM | MCI_TO | MCI_NOTIFY)) != 0 && p == nullptr)
    return MCIERR_NULL_PARAMETER_BLOCK;
  // Without MCI_FROM the play goes on from where the device stands, and without MCI_TO it runs to
  // the end of the data. All range checks come before Interrupt, so a refused command leaves a
  // running play untouched.
  DWORD from = PositionNow(s, d);
  DWORD to = d.wave.dataBytes;
  if ((flags & MCI_FROM) != 0 && !FromFormat(d, p->dwFrom, &from)) return MCIERR_OUTOFRANGE;
  if ((flags & MCI_TO) != 0 && !FromFormat(d, p->dwTo, &to)) return MCIERR_OUTOFRANGE;
  if (from > to) return MCIERR_OUTOFRANGE;
  const bool notify = (flags & MCI_NOTIFY) != 0;
  // A notified play that goes on without a new start hands its notice to this one.
  const bool supersedes = notify && (flags & MCI_FROM) == 0 && d.mode == Mode::Playing;
  // The earlier play's window is told here, before d.notify is overwritten with that of the new
  // play.
  Interrupt(s, d, supersedes ? MCI_NOTIFY_SUPERSEDED : MCI_NOTIFY_ABORTED);
  const DWORD now = s.machine.Ticks();
  const DWORD duration = d.wave.BytesToMs(to) - d.wave.BytesToMs(from);
  d.mode = Mode::Playing;
  d.playFrom = from;
  d.playTo = to;
  d.playStart = now;
  d.notify = notify ? CallbackWindow(p->dwCallback) : 0;
  s.machine.RecordSound({SoundRecord::Source::Mci, 0, d.element, d.path, now, duration});
  if ((flags & MCI_WAIT) != 0) {
    // The call returns when the sound has played.
    s.machine.Advance(duration);
    FinishPlay(d);
    return 0;
  }
  // The callback keeps the id and looks the device up again, because a reference would dangle if
  // the device had been closed by then.
  const MCIDEVICEID id = d.id;
  d.playEnd = s.machine.Schedule(now + duration, [&s, id] {
    auto it = s.devices.find(id);
    if (it != s.devices.end() && it->second.mode == Mode::Playing) FinishPlay(it->second);
  });
  // No success notice is sent here; FinishPlay posts it when the sound ends.
  return 0;
}

MCIERROR Seek(MmState& s, Device& d, DWORD flags, const MCI_SEEK_PARMS* p) {
  const DWORD where = flags & (MCI_TO | MCI_SEEK_TO_START | MCI_SEEK_TO_END);
  if (where == 0) return MCIERR_MISSING_PARAMETER;
  // Clearing the lowest set bit leaves something only when two or more targets were given, for
  // instance both start and end.
  if ((where & (where - 1)) != 0) return MCIERR_FLAGS_NOT_COMPATIBLE;
  if ((where == MCI_TO || (flags & MCI_NOTIFY) != 0) && p == nullptr)
    return MCIERR_NULL_PARAMETER_BLOCK;
  DWORD bytes = where == MCI_SEEK_TO_END ? d.wave.dataBytes : 0;
  if (where == MCI_TO && !FromFormat(d, p->dwTo, &bytes)) return MCIERR_OUTOFRANGE;
  // Interrupt stores the place where the play broke off, so the new position has to be written
  // after it. A paused device also becomes stopped.
  Interrupt(s, d, MCI_NOTIFY_ABORTED);
  d.mode = Mode::Stopped;
  d.position = bytes;
  return 0;
}

MCIERROR Status(MmState& s, Device& d, DWORD flags, MCI_STATUS_PARMS* p) {
  if (p == nullptr) return MCIERR_NULL_PARAMETER_BLOCK;
  if ((flags & MCI_STATUS_ITEM) == 0) return MCIERR_MISSING_PARAMETER;
  // The whole file counts as one track, so 1 is the only valid number.
  if ((flags & MCI_TRACK) != 0 && p->dwTrack != 1) return MCIERR_OUTOFRANGE;
  switch (p->dwItem) {
    case MCI_STATUS_LENGTH: p->dwReturn = ToFormat(d, d.wave.dataBytes); break;
    case MCI_STATUS_POSITION:
      // With MCI_STATUS_START the answer is the start of the track, 0 in every time format.
      p->dwReturn = (flags & MCI_STATUS_START) != 0 ? 0 : ToFormat(d, PositionNow(s, d));
      break;
    case MCI_STATUS_NUMBER_OF_TRACKS:
    case MCI_STATUS_CURRENT_TRACK: p->dwReturn = 1; break;
    case MCI_STATUS_MODE:
      p->dwReturn = d.mode == Mode::Playing  ? MCI_MODE_PLAY
                    : d.mode == Mode::Paused ? MCI_MODE_PAUSE
                                             : MCI_MODE_STOP;
      break;
    case MCI_STATUS_MEDIA_PRESENT:
    case MCI_STATUS_READY: p->dwReturn = TRUE; break;
    case MCI_STATUS_TIME_FORMAT: p->dwReturn = d.timeFormat; break;
    default: return MCIERR_UNSUPPORTED_FUNCTION;
  }
  return 0;
}

// Only the reading of later values changes. Positions are kept in data bytes, so a new format
// needs no conversion, even during a play.
MCIERROR Set(Device& d, DWORD flags, const MCI_SET_PARMS* p) {
  if (p == nullptr) return MCIERR_NULL_PARAMETER_BLOCK;
  if ((flags & (MCI_SET_DOOR_OPEN | MCI_SET_DOOR_CLOSED | MCI_SET_AUDIO | MCI_SET_VIDEO)) != 0)
    return MCIERR_UNSUPPORTED_FUNCTION;
  if ((flags & MCI_SET_TIME_FORMAT) == 0) return MCIERR_MISSING_PARAMETER;
  if (p->dwTimeFormat != MCI_FORMAT_MILLISECONDS && p->dwTimeFormat != MCI_FORMAT_BYTES &&
      p->dwTimeFormat != MCI_FORMAT_SAMPLES)
    return MCIERR_BAD_TIME_FORMAT;
  d.timeFormat = p->dwTimeFormat;
  return 0;
}

void Close(MmState& s, MCIDEVICEID id) {
  auto it = s.devices.find(id);
  if (it == s.devices.end()) return;
  // A pending notice goes out and the scheduled end is withdrawn while the device still exists;
  // after the erase the reference is gone.
  Interrupt(s, it->second, MCI_NOTIFY_ABORTED);
  s.devices.erase(it);
}

}  // namespace

// Null when no machine is current, which callers must check before using the state.
MmState* State() {
  Machine* m = Machine::Current();
  return m == nullptr ? nullptr : &m->State<MmState>();
}

// Scheduled ends hold a reference to this state, so they must be withdrawn before it is destroyed.
MmState::~MmState() {
  for (auto& [id, d] : devices) machine.Unschedule(d.playEnd);
}

void MmState::OnTaskEnded(HTASK task) {
  // A task's devices close with it, without telling anyone.
  for (auto it = devices.begin(); it != devices.end();) {
    if (it->second.task != task) {
      ++it;
      continue;
    }
    machine.Unschedule(it->second.playEnd);
    // Erasing returns the next entry, which is why the loop advances by itself only for devices
    // that stay.
    it = devices.erase(it);
  }
}

MCIERROR SendCommand(MCIDEVICEID id, UINT message, DWORD flags, intptr_t param) {
  MmState* s = State();
  if (s == nullptr) return MCIERR_DEVICE_NOT_INSTALLED;
  s->machine.RunDue();  // a play whose time is up has ended before anything else happens
  if ((flags & MCI_NOTIFY) != 0 && param == 0) return MCIERR_NULL_PARAMETER_BLOCK;
  // Open is handled before the lookup because its device has no id yet.
  if (message == MCI_OPEN) return Open(*s, flags, reinterpret_cast<MCI_OPEN_PARMS*>(param));
  if (id == MCI_ALL_DEVICE_ID && message == MCI_CLOSE) {
    // The ids are collected first, since Close erases from the map and would invalidate the loop's
    // iterator. Devices of other tasks stay open.
    std::vector<MCIDEVICEID> ids;
    for (const auto& [device, d] : s->devices)
      if (d.task == s->machine.CurrentTask()) ids.push_back(device);
    for (MCIDEVICEID device : ids) Close(*s, device);
    return Completed(id, flags, param);
  }
  auto it = s->devices.find(id);
  if (it == s->devices.end()) return MCIERR_INVALID_DEVICE_ID;
  Device& d = it->second;
  MCIERROR error = 0;
  switch (message) {
    // Play returns directly, past Completed, because its notice is due at the end of the sound and
    // not when the command is accepted.
    case MCI_PLAY: return Play(*s, d, flags, reinterpret_cast<const MCI_PLAY_PARMS*>(param));
    case MCI_STOP:
      Interrupt(*s, d, MCI_NOTIFY_ABORTED);
      // Interrupt changes the mode only of a playing device, so a paused one is stopped here.
      d.mode = Mode::Stopped;
      break;
    case MCI_PAUSE:
      // Pausing a device that is not playing changes nothing and still succeeds. A paused play
      // keeps its position, from which a Play without MCI_FROM goes on.
      if (d.mode == Mode::Playing) {
        Interrupt(*s, d, MCI_NOTIFY_ABORTED);
        d.mode = Mode::Paused;
      }
      break;
    case MCI_SEEK:
      error = Seek(*s, d, flags, reinterpret_cast<const MCI_SEEK_PARMS*>(param));
      break;
    case MCI_STATUS:
      error = Status(*s, d, flags, reinterpret_cast<MCI_STATUS_PARMS*>(param));
      break;
    case MCI_SET: error = Set(d, flags, reinterpret_cast<const MCI_SET_PARMS*>(param)); break;
    // The reference d is dead after this, so only the id may be used for the notice that follows.
    case MCI_CLOSE: Close(*s, id); break;
    default: return MCIERR_UNRECOGNIZED_COMMAND;
  }
  // A failed command returns its error and posts no success notice.
  return error != 0 ? error : Completed(id, flags, param);
}

BOOL GetErrorString(MCIERROR error, LPSTR buffer, UINT length) {
  struct Text {
    MCIERROR error;
    const char* text;
  };
  static const Text kTexts[] = {
      {0, "The command was carried out."},
      {MCIERR_INVALID_DEVICE_ID, "The device is not open or its identifier is not known."},
      {MCIERR_UNRECOGNIZED_COMMAND, "The device does not know the command."},
      {MCIERR_HARDWARE, "The device reports a hardware fault."},
      {MCIERR_INVALID_DEVICE_NAME, "The device is not known to the media control interface."},
      {MCIERR_OUT_OF_MEMORY, "There is not enough memory for the command."},
      {MCIERR_DEVICE_OPEN, "The device is already open."},
      {MCIERR_CANNOT_LOAD_DRIVER, "The device driver could not be loaded."},
      {MCIERR_DRIVER_INTERNAL, "The device driver reports an internal fault."},
      {MCIERR_MISSING_PARAMETER, "The command needs a parameter that was not given."},
      {MCIERR_UNSUPPORTED_FUNCTION, "The device cannot carry out this command."},
      {MCIERR_FILE_NOT_FOUND, "The file was not found."},
      {MCIERR_DEVICE_NOT_READY, "The device is not ready."},
      {MCIERR_INTERNAL, "The media control interface met an internal fault."},
      {MCIERR_DRIVER, "The device driver reports a fault."},
      {MCIERR_EXTENSION_NOT_FOUND, "No device is known for the file's extension."},
      {MCIERR_OUTOFRANGE, "The position lies outside the file."},
      {MCIERR_FLAGS_NOT_COMPATIBLE, "The flags given cannot be used together."},
      {MCIERR_DEVICE_TYPE_REQUIRED, "The command needs a device type."},
      {MCIERR_DEVICE_LOCKED, "The device is locked."},
      {MCIERR_BAD_TIME_FORMAT, "The device does not know this time format."},
      {MCIERR_INVALID_FILE, "The file is not a wave file the device can play."},
      {MCIERR_NULL_PARAMETER_BLOCK, "The command needs a parameter block."},
      {MCIERR_FILENAME_REQUIRED, "The device needs a file name."},
      {MCIERR_DEVICE_NOT_INSTALLED, "The device is not installed."},
      {MCIERR_FILE_READ, "The file could not be read."},
  };
  if (buffer == nullptr || length == 0) return FALSE;
  // An unknown error thus leaves an empty string along with FALSE.
  buffer[0] = '\0';
  const Text* found = std::find_if(std::begin(kTexts), std::end(kTexts),
                                   [error](const Text& t) { return t.error == error; });
  if (found == std::end(kTexts)) return FALSE;
  // Long texts are cut to leave room for the zero byte: a length of 8 yields "The com". The check
  // for length 0 above keeps the subtraction from wrapping.
  size_t n = std::min<size_t>(std::strlen(found->text), length - 1u);
  std::memcpy(buffer, found->text, n);
  buffer[n] = '\0';
  return TRUE;
}

}  // namespace win16::mm
