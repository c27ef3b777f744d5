// Printing a message through the template "prnmail.vor" (folder "html" of the shared
// configuration path): the template opens as a document, takes the header pane's subject,
// sender, date and recipients as its document information, and gets the body inserted when
// the body is the word processor's; a body of another module prints as a document of its own.
#pragma once

#include <cstdint>

#include "kutils/string.h"

class OffMessageView_Impl;

// The template's DOS path; empty without a configuration.
String GetPrintTemplatePath();
// nPrintSlot is the framework's print slot (5504 or 5509) the request came with.
void PrintMessage(OffMessageView_Impl& rView, uint16_t nPrintSlot);
