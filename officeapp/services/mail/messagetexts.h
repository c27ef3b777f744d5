// The texts of the office module's message resources that the message document and view show
// (title, questions, errors), by their resource ids (services/mail/messageids.h).
#pragma once

#include <cstdint>

#include "kutils/string.h"

String GetMessageText(uint16_t nResId);
