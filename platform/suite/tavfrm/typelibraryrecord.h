// TypeLibraryRecord: the type library that describes an interface or a macro object to other
// programs, and the class id of the object in it.
#pragma once

#include <cstdint>

struct TypeLibraryRecord {
  const char* pLibraryId;  // "359757C1-6E9F-11CF-b45a-00a0243d303b"
  const char* pFileName;   // "tlvslots.tlb"
  uint32_t nVersion;
  const char* pClassId;
};
