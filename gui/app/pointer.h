// The mouse pointer shape of a window: one of the predefined styles or a native cursor,
// shared by reference counting.
#pragma once

#include <cstdint>

#include "kutils/point.h"

class ResourceId;
struct ResourceLibrary;

constexpr uint16_t POINTER_ARROW = 0;
constexpr uint16_t POINTER_WAIT = 1;
constexpr uint16_t POINTER_TEXT = 2;
// Styles 3 to 51 are the library's own cursors.
constexpr uint16_t POINTER_STYLE_COUNT = 52;

// The shared record. A static record (one per style, kept for the life of the task) is never
// freed; an owned cursor is destroyed with its record.
struct PointerData {
  uint16_t hCursor;
  uint16_t nRefCount;
  uint8_t bOwned;
  uint8_t bStatic;
};

class Pointer {
 public:
  Pointer() : Pointer(POINTER_ARROW) {}
  // A style outside 0 to 51 gives a pointer with no cursor.
  explicit Pointer(uint16_t nStyle);
  // A pointer resource: its style, or a cursor of the current resource library.
  explicit Pointer(const ResourceId& rId);
  Pointer(const Pointer& rPointer);
  Pointer& operator=(const Pointer& rPointer);
  ~Pointer();

  // The same record or the same native cursor.
  friend bool operator==(const Pointer& a, const Pointer& b);

  uint16_t GetHandle() const { return pData ? pData->hCursor : 0; }

  static void ShowPointer();
  static void HidePointer();
  static bool IsPointerShown();
  static void SetPointerPosition(const Point& rScreenPos);
  static Point GetPointerPosition();

  // A pointer of a native cursor (the class cursor of a native control).
  friend Pointer PointerFromHandle(uint16_t hCursor, bool bOwned);

 private:
  explicit Pointer(PointerData* pShared) : pData(pShared) {}
  static PointerData* StaticRecord(uint16_t nStyle);
  [[nodiscard]] static uint16_t LoadStyleCursor(uint16_t nStyle);
  static void DestroyNativeCursor(uint16_t hCursor);
  void Release();

  PointerData* pData;
};

Pointer PointerFromHandle(uint16_t hCursor, bool bOwned);

// A cursor resource of the library's module; rbOwned is set when the cursor was copied into
// the program (the library may then be unloaded) and must be destroyed with the pointer.
[[nodiscard]] uint16_t LoadCursorResource(uint16_t nId, const ResourceLibrary* pLibrary,
                                          bool& rbOwned);

// The static records of the task, freed at library end.
void FreePointerTable();
