// DDE between tasks: the messages carry the sender's window in wParam and two words in lParam,
// as Win16 packs them; names travel as global atoms, data in GMEM_DDESHARE global blocks that
// begin with one of the headers below.
//
//   WM_DDE_INITIATE   MAKELONG(application atom, topic atom), sent (to 0xFFFF: every top-level
//                     window); each server that takes it answers with a sent WM_DDE_ACK of
//                     MAKELONG(application atom, topic atom) of its own
//   WM_DDE_ACK        MAKELONG(DDEACK flags, item atom), or MAKELONG(flags, command block) for
//                     an execute
//   WM_DDE_EXECUTE    MAKELONG(0, command block)
//   WM_DDE_POKE       MAKELONG(DDEPOKE block, item atom)
//   WM_DDE_DATA       MAKELONG(DDEDATA block, item atom)
//   WM_DDE_REQUEST    MAKELONG(clipboard format, item atom)
//   WM_DDE_ADVISE     MAKELONG(DDEADVISE block, item atom)
//   WM_DDE_UNADVISE   MAKELONG(clipboard format, item atom)
//   WM_DDE_TERMINATE  0
#pragma once

#include <cstddef>

#include "win16/types.h"

namespace win16 {

// The flag words, as the Win16 bit fields lay them out.
constexpr WORD DDE_FACK = 0x8000;        // DDEACK: the message was taken
constexpr WORD DDE_FBUSY = 0x4000;       // DDEACK: the server is busy
constexpr WORD DDE_FAPPSTATUS = 0x00FF;  // DDEACK: the application's own return code
constexpr WORD DDE_FACKREQ = 0x8000;     // DDEDATA, DDEADVISE: answer with WM_DDE_ACK
constexpr WORD DDE_FDEFERUPD = 0x4000;   // DDEADVISE: tell of changes without the data
constexpr WORD DDE_FRELEASE = 0x2000;    // DDEDATA, DDEPOKE: the receiver frees the block
constexpr WORD DDE_FREQUESTED = 0x1000;  // DDEDATA: the answer to a WM_DDE_REQUEST
constexpr WORD DDE_FNOTPROCESSED = 0x0000;

struct DDEACK {
  WORD flags = 0;
};

struct DDEADVISE {
  WORD flags = 0;
  INT cfFormat = 0;
};

// The data follows the header, Value being its first byte.
struct DDEDATA {
  WORD flags = 0;
  INT cfFormat = 0;
  BYTE Value[1] = {};
};

struct DDEPOKE {
  WORD flags = 0;
  INT cfFormat = 0;
  BYTE Value[1] = {};
};

static_assert(sizeof(DDEACK) == 2 && sizeof(DDEADVISE) == 4);
static_assert(offsetof(DDEDATA, Value) == 4 && offsetof(DDEPOKE, Value) == 4);

}  // namespace win16
