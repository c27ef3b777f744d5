// WNetGetUser, from the machine's network settings.
#include <cstring>

#include "win16/machine.h"
#include "win16/network.h"

namespace win16 {

// Copies the configured user name with its terminating zero. A buffer too small gets the needed
// size in lpcbBuffer and WN_MORE_DATA, so a name of 5 letters asks for 6 bytes.
UINT WNetGetUser(LPSTR lpszUser, UINT* lpcbBuffer) {
  Machine* m = Machine::Current();
  if (m == nullptr || !m->Config().network) return WN_NOT_SUPPORTED;
  if (lpszUser == nullptr || lpcbBuffer == nullptr) return WN_BAD_POINTER;
  const std::string& user = m->Config().networkUser;
  if (user.empty()) return WN_BAD_USER;
  if (user.size() + 1 > *lpcbBuffer) {
    *lpcbBuffer = static_cast<UINT>(user.size() + 1);
    return WN_MORE_DATA;
  }
  std::memcpy(lpszUser, user.c_str(), user.size() + 1);
  return WN_SUCCESS;
}

}  // namespace win16
