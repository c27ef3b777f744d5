// TlvHandleRegistry: the 32-bit handles that items of 32 bits carry for objects of this task
// (the path list of slot 10441, the message object of 5380): a pointer does not fit them. A
// handle is given on first use and stays the object's until it is withdrawn, as the object
// ends; a withdrawn or unknown handle finds nothing.
#pragma once

#include <cstdint>

class TlvHandleRegistry {
 public:
  // The object's handle (0 for null); 0 too when no handle can be had.
  static uint32_t HandleOf(void* pObject);
  // The object of the handle; null for 0, an unknown or a withdrawn one.
  static void* ObjectOf(uint32_t nHandle);
  // The object ends: its handle finds nothing any more.
  static void Withdraw(void* pObject);
};
