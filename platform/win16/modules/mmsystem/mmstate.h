// The state of MMSYSTEM on one machine: the open MCI devices and the sound of sndPlaySound.
// Internal to the module.
#pragma once

#include <map>
#include <string>

#include "modules/mmsystem/wavefile.h"

namespace win16::mm {

enum class Mode { Stopped, Playing, Paused };

struct Device {
  MCIDEVICEID id = 0;
  HTASK task = 0;
  std::string element;  // as the program named it
  std::string path;     // the DOS path of the file
  WaveInfo wave;
  DWORD timeFormat = MCI_FORMAT_MILLISECONDS;
  Mode mode = Mode::Stopped;
  DWORD position = 0;  // in data bytes, while not playing
  // The play running: from and to (data bytes), its start on the clock, and its end as
  // scheduled with the machine.
  DWORD playFrom = 0;
  DWORD playTo = 0;
  DWORD playStart = 0;
  int playEnd = 0;
  HWND notify = 0;  // the window a notified play tells when it completes, 0 for none
};

struct MmState : MachineState {
  explicit MmState(Machine& m) : machine(m) {}
  ~MmState() override;
  void OnTaskEnded(HTASK task) override;

  Machine& machine;
  std::map<MCIDEVICEID, Device> devices;
  // The sound of sndPlaySound: when it ends, and whether it repeats until stopped.
  DWORD soundEnd = 0;
  bool soundPlaying = false;
  bool soundLoops = false;
};

MmState* State();

MCIERROR SendCommand(MCIDEVICEID id, UINT message, DWORD flags, intptr_t param);
BOOL GetErrorString(MCIERROR error, LPSTR buffer, UINT length);
BOOL PlaySound(LPCSTR sound, UINT options);

}  // namespace win16::mm
