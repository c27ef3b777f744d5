// The address book jobs: the window run by a script into screenshots, and the quick lookup.
#pragma once

// knhost db addressbook [--root ROOT] [--script FILE] -o DIR
int RunDbAddressBookJob(int nArgs, const char* const* ppArgs);
// knhost db lookup TEXT 1|2 [--root ROOT]
int RunDbLookupJob(int nArgs, const char* const* ppArgs);
