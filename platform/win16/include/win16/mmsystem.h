// MMSYSTEM: the Media Control Interface for wave files, and sndPlaySound. A program loads the
// module "MMSYSTEM" by name and binds "mciSendCommand", "mciGetErrorString" and
// "sndPlaySound" with GetProcAddress, so that it runs on a machine without it.
//
// No sound reaches an audio device: a device plays on the machine's clock (a file of n data
// bytes at b bytes per second plays n * 1000 / b milliseconds), and every sound started is
// recorded in the machine's sound log (Machine::SoundLog). Files are found as OpenFile finds
// them, in the machine's DOS file system, and must be RIFF wave files whose chunks all lie
// within the file; anything else is refused with an MCI error.
#pragma once

#include "win16/types.h"

namespace win16 {

class Machine;

using MCIDEVICEID = UINT;
using MCIERROR = DWORD;

// Commands.
constexpr UINT MCI_OPEN = 0x0803;
constexpr UINT MCI_CLOSE = 0x0804;
constexpr UINT MCI_PLAY = 0x0806;
constexpr UINT MCI_SEEK = 0x0807;
constexpr UINT MCI_STOP = 0x0808;
constexpr UINT MCI_PAUSE = 0x0809;
constexpr UINT MCI_SET = 0x080D;
constexpr UINT MCI_STATUS = 0x0814;

constexpr MCIDEVICEID MCI_ALL_DEVICE_ID = 0xFFFF;

// Flags of every command.
constexpr DWORD MCI_NOTIFY = 0x00000001;
constexpr DWORD MCI_WAIT = 0x00000002;
constexpr DWORD MCI_FROM = 0x00000004;
constexpr DWORD MCI_TO = 0x00000008;
constexpr DWORD MCI_TRACK = 0x00000010;
// MCI_OPEN
constexpr DWORD MCI_OPEN_SHAREABLE = 0x00000100;
constexpr DWORD MCI_OPEN_ELEMENT = 0x00000200;
constexpr DWORD MCI_OPEN_ALIAS = 0x00000400;
constexpr DWORD MCI_OPEN_ELEMENT_ID = 0x00000800;
constexpr DWORD MCI_OPEN_TYPE_ID = 0x00001000;
constexpr DWORD MCI_OPEN_TYPE = 0x00002000;
// MCI_SEEK
constexpr DWORD MCI_SEEK_TO_START = 0x00000100;
constexpr DWORD MCI_SEEK_TO_END = 0x00000200;
// MCI_STATUS
constexpr DWORD MCI_STATUS_ITEM = 0x00000100;
constexpr DWORD MCI_STATUS_START = 0x00000200;
constexpr DWORD MCI_STATUS_LENGTH = 0x00000001;
constexpr DWORD MCI_STATUS_POSITION = 0x00000002;
constexpr DWORD MCI_STATUS_NUMBER_OF_TRACKS = 0x00000003;
constexpr DWORD MCI_STATUS_MODE = 0x00000004;
constexpr DWORD MCI_STATUS_MEDIA_PRESENT = 0x00000005;
constexpr DWORD MCI_STATUS_TIME_FORMAT = 0x00000006;
constexpr DWORD MCI_STATUS_READY = 0x00000007;
constexpr DWORD MCI_STATUS_CURRENT_TRACK = 0x00000008;
// MCI_SET
constexpr DWORD MCI_SET_DOOR_OPEN = 0x00000100;
constexpr DWORD MCI_SET_DOOR_CLOSED = 0x00000200;
constexpr DWORD MCI_SET_TIME_FORMAT = 0x00000400;
constexpr DWORD MCI_SET_AUDIO = 0x00000800;
constexpr DWORD MCI_SET_VIDEO = 0x00001000;
constexpr DWORD MCI_SET_ON = 0x00002000;
constexpr DWORD MCI_SET_OFF = 0x00004000;

// Time formats (a wave device knows milliseconds, bytes and samples).
constexpr DWORD MCI_FORMAT_MILLISECONDS = 0;
constexpr DWORD MCI_FORMAT_HMS = 1;
constexpr DWORD MCI_FORMAT_MSF = 2;
constexpr DWORD MCI_FORMAT_FRAMES = 3;
constexpr DWORD MCI_FORMAT_SMPTE_24 = 4;
constexpr DWORD MCI_FORMAT_SMPTE_25 = 5;
constexpr DWORD MCI_FORMAT_SMPTE_30 = 6;
constexpr DWORD MCI_FORMAT_SMPTE_30DROP = 7;
constexpr DWORD MCI_FORMAT_BYTES = 8;
constexpr DWORD MCI_FORMAT_SAMPLES = 9;
constexpr DWORD MCI_FORMAT_TMSF = 10;

// MCI_STATUS_MODE answers.
constexpr DWORD MCI_MODE_NOT_READY = 524;
constexpr DWORD MCI_MODE_STOP = 525;
constexpr DWORD MCI_MODE_PLAY = 526;
constexpr DWORD MCI_MODE_RECORD = 527;
constexpr DWORD MCI_MODE_SEEK = 528;
constexpr DWORD MCI_MODE_PAUSE = 529;
constexpr DWORD MCI_MODE_OPEN = 530;

constexpr DWORD MCI_DEVTYPE_WAVEFORM_AUDIO = 522;

// MM_MCINOTIFY: wParam the outcome, lParam (low word) the device. A command given with
// MCI_NOTIFY posts it to the window in the low word of dwCallback when it completes. A play
// completes when it reaches its end (SUCCESSFUL); a play interrupted by STOP, PAUSE, SEEK,
// CLOSE or a PLAY with MCI_FROM is ABORTED; a PLAY with MCI_NOTIFY and without MCI_FROM that
// meets a notified play still running takes its place, and the earlier one is SUPERSEDED.
// Every other command completes at once.
constexpr UINT MM_MCINOTIFY = 0x03B9;
constexpr WPARAM MCI_NOTIFY_SUCCESSFUL = 0x0001;
constexpr WPARAM MCI_NOTIFY_SUPERSEDED = 0x0002;
constexpr WPARAM MCI_NOTIFY_ABORTED = 0x0004;
constexpr WPARAM MCI_NOTIFY_FAILURE = 0x0008;

// Errors.
constexpr MCIERROR MCIERR_BASE = 256;
constexpr MCIERROR MCIERR_INVALID_DEVICE_ID = MCIERR_BASE + 1;
constexpr MCIERROR MCIERR_UNRECOGNIZED_COMMAND = MCIERR_BASE + 5;
constexpr MCIERROR MCIERR_HARDWARE = MCIERR_BASE + 6;
constexpr MCIERROR MCIERR_INVALID_DEVICE_NAME = MCIERR_BASE + 7;
constexpr MCIERROR MCIERR_OUT_OF_MEMORY = MCIERR_BASE + 8;
constexpr MCIERROR MCIERR_DEVICE_OPEN = MCIERR_BASE + 9;
constexpr MCIERROR MCIERR_CANNOT_LOAD_DRIVER = MCIERR_BASE + 10;
constexpr MCIERROR MCIERR_DRIVER_INTERNAL = MCIERR_BASE + 16;
constexpr MCIERROR MCIERR_MISSING_PARAMETER = MCIERR_BASE + 17;
constexpr MCIERROR MCIERR_UNSUPPORTED_FUNCTION = MCIERR_BASE + 18;
constexpr MCIERROR MCIERR_FILE_NOT_FOUND = MCIERR_BASE + 19;
constexpr MCIERROR MCIERR_DEVICE_NOT_READY = MCIERR_BASE + 20;
constexpr MCIERROR MCIERR_INTERNAL = MCIERR_BASE + 21;
constexpr MCIERROR MCIERR_DRIVER = MCIERR_BASE + 22;
constexpr MCIERROR MCIERR_EXTENSION_NOT_FOUND = MCIERR_BASE + 25;
constexpr MCIERROR MCIERR_OUTOFRANGE = MCIERR_BASE + 26;
constexpr MCIERROR MCIERR_FLAGS_NOT_COMPATIBLE = MCIERR_BASE + 28;
constexpr MCIERROR MCIERR_DEVICE_TYPE_REQUIRED = MCIERR_BASE + 31;
constexpr MCIERROR MCIERR_DEVICE_LOCKED = MCIERR_BASE + 32;
constexpr MCIERROR MCIERR_BAD_TIME_FORMAT = MCIERR_BASE + 37;
constexpr MCIERROR MCIERR_INVALID_FILE = MCIERR_BASE + 40;
constexpr MCIERROR MCIERR_NULL_PARAMETER_BLOCK = MCIERR_BASE + 41;
constexpr MCIERROR MCIERR_FILENAME_REQUIRED = MCIERR_BASE + 48;
constexpr MCIERROR MCIERR_DEVICE_NOT_INSTALLED = MCIERR_BASE + 50;
constexpr MCIERROR MCIERR_FILE_READ = MCIERR_BASE + 92;

// Parameter blocks. Each starts with dwCallback, whose low word is the window that MCI_NOTIFY
// notifies.
struct MCI_GENERIC_PARMS {
  DWORD dwCallback = 0;
};
struct MCI_OPEN_PARMS {
  DWORD dwCallback = 0;
  MCIDEVICEID wDeviceID = 0;  // out
  UINT wReserved0 = 0;
  LPCSTR lpstrDeviceType = nullptr;   // "waveaudio", with MCI_OPEN_TYPE
  LPCSTR lpstrElementName = nullptr;  // the file, with MCI_OPEN_ELEMENT
  LPCSTR lpstrAlias = nullptr;
};
struct MCI_PLAY_PARMS {
  DWORD dwCallback = 0;
  DWORD dwFrom = 0;
  DWORD dwTo = 0;
};
struct MCI_SEEK_PARMS {
  DWORD dwCallback = 0;
  DWORD dwTo = 0;
};
struct MCI_STATUS_PARMS {
  DWORD dwCallback = 0;
  DWORD dwReturn = 0;  // out
  DWORD dwItem = 0;
  DWORD dwTrack = 0;
};
struct MCI_SET_PARMS {
  DWORD dwCallback = 0;
  DWORD dwTimeFormat = 0;
  DWORD dwAudio = 0;
};

// sndPlaySound.
constexpr UINT SND_SYNC = 0x0000;
constexpr UINT SND_ASYNC = 0x0001;
constexpr UINT SND_NODEFAULT = 0x0002;
constexpr UINT SND_MEMORY = 0x0004;
constexpr UINT SND_LOOP = 0x0008;
constexpr UINT SND_NOSTOP = 0x0010;

// ---- The entry points, as GetProcAddress gives them ------------------------------------------
// dwParam2 is pointer-sized: it carries the address of the command's parameter block.
using LPFNMCISENDCOMMAND = MCIERROR (*)(MCIDEVICEID wDeviceID, UINT uMessage, DWORD dwParam1,
                                        intptr_t dwParam2);
// TRUE and the text of a known error (cut to the buffer); FALSE and an empty text otherwise.
using LPFNMCIGETERRORSTRING = BOOL (*)(MCIERROR dwError, LPSTR lpstrBuffer, UINT uLength);
// The sound is a [sounds] entry of WIN.INI ("SystemAsterisk", its value "FILE.WAV,Title"), a
// wave file, or with SND_MEMORY a wave image in a global block; a sound that cannot be played
// gives the "SystemDefault" sound unless SND_NODEFAULT. A null sound stops the one playing.
// Without SND_ASYNC the call returns when the sound has played (the virtual clock moves on
// by its length). SND_NOSTOP fails while another sound plays.
using LPFNSNDPLAYSOUND = BOOL (*)(LPCSTR lpszSound, UINT fuOptions);

namespace mmsystem {

// Registers "MMSYSTEM" with the machine; a machine where this is not called has no sound.
void RegisterModule(Machine& machine);

}  // namespace mmsystem

}  // namespace win16
