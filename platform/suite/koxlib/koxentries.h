// The GUI-extension library's entries that the office module's start calls: the library's
// initialisation, the entry that the start puts into the application's list of entries, and
// the creation functions of the two object classes it registers with the framework.
#pragma once

#include <cstdint>

class TypedObject;

// Logs "kox.Initialize".
void KoxInitialize();
// The entry of the application's list; logs "kox.ListEntry" with the number it is called with.
void KoxListEntry(uint16_t nNumber);
// New objects of the library's two registered classes (logged as "new kox.Object1" and "new
// kox.Object2"); the caller owns them.
TypedObject* KoxCreateObject1();
TypedObject* KoxCreateObject2();
