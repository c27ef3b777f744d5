/*
 * Reports library failures outside the ignored range on stderr, then hands every code to
 * Application.
 */
#include "hostapplication.h"

#include <cstdio>

void HostApplication::Exception(uint16_t nCode) {
  if (nCode < EXC_IGNORED_FIRST || nCode > EXC_IGNORED_LAST)
    std::fprintf(stderr, "knhost: the library reported failure %u\n", static_cast<unsigned>(nCode));
  Application::Exception(nCode);
}
