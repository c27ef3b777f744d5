/*
 * Gives the two pane interfaces their out-of-line virtual destructors.
 */
#include "services/mail/messagepanes.h"

MessageHeaderPane::~MessageHeaderPane() = default;
MessageAttachPane::~MessageAttachPane() = default;
