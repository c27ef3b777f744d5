// The network functions of USER, answered from the machine's network settings
// (MachineConfig::network, MachineConfig::networkUser).
#pragma once

#include "win16/types.h"

namespace win16 {

constexpr UINT WN_SUCCESS = 0x0000;
constexpr UINT WN_NOT_SUPPORTED = 0x0001;
constexpr UINT WN_NET_ERROR = 0x0002;
constexpr UINT WN_MORE_DATA = 0x0003;
constexpr UINT WN_BAD_POINTER = 0x0004;
constexpr UINT WN_BAD_VALUE = 0x0005;
constexpr UINT WN_BAD_PASSWORD = 0x0006;
constexpr UINT WN_ACCESS_DENIED = 0x0007;
constexpr UINT WN_FUNCTION_BUSY = 0x0008;
constexpr UINT WN_WINDOWS_ERROR = 0x0009;
constexpr UINT WN_BAD_USER = 0x000A;
constexpr UINT WN_OUT_OF_MEMORY = 0x000B;

// The name of the user logged on to the network, 0-terminated. WN_NOT_SUPPORTED without a
// network, WN_BAD_USER when nobody is logged on, WN_MORE_DATA (with *lpcbBuffer set to the
// size needed, the buffer untouched) when the name and its zero do not fit.
UINT WNetGetUser(LPSTR lpszUser, UINT* lpcbBuffer);

}  // namespace win16
