// The library's page factory for the format pages of tables and columns: the creation
// function of page 10003 (character), 10041 (number format) or 10090 (alignment); null for
// another id.
#pragma once

#include <cstdint>

#include "tavfrm/frameworktabpage.h"

TabPageCreateFunc GetFormatPageCreator(uint16_t nPageId);
