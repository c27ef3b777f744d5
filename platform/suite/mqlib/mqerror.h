// The macro runtime's error code: what the last call of a macro object's method reported, in
// the runtime's numbering (0: none). A method sets it; whoever called the method reads it.
#pragma once

#include <cstdint>

// An argument of the wrong kind or count.
constexpr uint32_t MQ_ERROR_BAD_ARGUMENT = 21788;
// The variable holds no object of the class asked for.
constexpr uint32_t MQ_ERROR_NO_OBJECT = 2074;

void MqSetError(uint32_t nError);
uint32_t MqGetError();
void MqResetError();
