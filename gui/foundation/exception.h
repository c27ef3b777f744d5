// Failures that the library reports to the application object instead of failing silently.
// The object lives in the application layer; the layers below reach it through
// ReportException only.
#pragma once

#include <cstdint>

// Exception codes: a resource that cannot be found or read, a native window or menu that
// cannot be made; codes from 768 to 1023 are failures that the default ignores.
constexpr uint16_t EXC_RESOURCE = 256;
constexpr uint16_t EXC_SYSOBJNOTCREATED = 512;
constexpr uint16_t EXC_IGNORED_FIRST = 768;
constexpr uint16_t EXC_IGNORED_LAST = 1023;

// Tells the task's application object of a failure; nothing happens when there is none. The
// application layer answers it.
void ReportException(uint16_t nCode);
