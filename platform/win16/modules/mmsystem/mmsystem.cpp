// The module "MMSYSTEM": its entry points.
#include <type_traits>

#include "modules/mmsystem/mmstate.h"

namespace win16 {

namespace {

// The entry points only forward; the work and all checks of arguments lie in the functions of
// namespace mm.
MCIERROR mciSendCommand(MCIDEVICEID wDeviceID, UINT uMessage, DWORD dwParam1, intptr_t dwParam2) {
  return mm::SendCommand(wDeviceID, uMessage, dwParam1, dwParam2);
}

BOOL mciGetErrorString(MCIERROR dwError, LPSTR lpstrBuffer, UINT uLength) {
  return mm::GetErrorString(dwError, lpstrBuffer, uLength);
}

BOOL sndPlaySound(LPCSTR lpszSound, UINT fuOptions) { return mm::PlaySound(lpszSound, fuOptions); }

// Each entry point must have exactly the type of its function pointer, through which programs call
// it. A changed parameter or return type then stops the build instead of breaking calls at run
// time.
static_assert(std::is_same_v<decltype(&mciSendCommand), LPFNMCISENDCOMMAND>);
static_assert(std::is_same_v<decltype(&mciGetErrorString), LPFNMCIGETERRORSTRING>);
static_assert(std::is_same_v<decltype(&sndPlaySound), LPFNSNDPLAYSOUND>);

// The ordinals are the module's own; programs bind these by name.
const ModuleExport kExports[] = {
    {"SNDPLAYSOUND", 1, ExportAddress(&sndPlaySound)},
    {"MCISENDCOMMAND", 2, ExportAddress(&mciSendCommand)},
    {"MCIGETERRORSTRING", 3, ExportAddress(&mciGetErrorString)},
};
const ExportTable kTable{kExports};

}  // namespace

namespace mmsystem {

// The machine is given the table's address; the table has static storage and so outlives every
// machine registered with it.
void RegisterModule(Machine& machine) { machine.RegisterModule("MMSYSTEM", &kTable); }

}  // namespace mmsystem

}  // namespace win16
