// The system's international settings as WIN.INI's [intl] section gives them.
#pragma once

// Reads the section into the utility library's settings that follow the system's: the
// application's own (unless it was given others) and their copies take them on their next
// use.
void ReadIntlSection();
