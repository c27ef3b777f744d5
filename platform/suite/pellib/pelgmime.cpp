/*
 * Runs g_mime_init once; threads that arrive meanwhile wait for it.
 */
#include "pelgmime.h"

#include <mutex>

namespace pel {

void StartGMime() {
  static std::once_flag aOnce;
  std::call_once(aOnce, [] { g_mime_init(); });
}

}  // namespace pel
