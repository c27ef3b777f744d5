/*
 * Caches the system's version in two statics; the getters only read them, so StartWinVersion has
 * to run first.
 */
#include "foundation/winversion.h"

namespace {

uint16_t nWinVersion = 0;
bool bNewLook = false;

}  // namespace

uint16_t GetWinVersion() { return nWinVersion; }
bool IsNewLook() { return bNewLook; }

void StartWinVersion() {
  nWinVersion = QueryWinVersion();
  // 394 still gives false, 395 gives true.
  bNewLook = nWinVersion > 394;
}
