// The error codes of macro calls through the framework, in the macro runtime's numbering; 0 is
// success.
#pragma once

#include <cstdint>

constexpr uint32_t MACRO_ERROR_NONE = 0;
// No slot, member or macro of that name or id.
constexpr uint32_t MACRO_ERROR_NOT_FOUND = 21786;
// The slot has no execute function a macro can run.
constexpr uint32_t MACRO_ERROR_NOT_CALLABLE = 21787;
// An argument the slot's value type does not take, or more arguments than it has.
constexpr uint32_t MACRO_ERROR_BAD_ARGUMENT = 21788;
// Memory for the call could not be had.
constexpr uint32_t MACRO_ERROR_NO_MEMORY = 21789;
// No macro runtime is installed.
constexpr uint32_t MACRO_ERROR_NO_RUNTIME = 21790;
