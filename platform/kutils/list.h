// List: an ordered list of pointers with a current position. The list owns the pointers, not
// the objects: clearing or destroying it frees none of them.
#pragma once

#include <cstdint>

constexpr uint32_t LIST_APPEND = 0xFFFFFFFF;
constexpr uint32_t LIST_ENTRY_NOTFOUND = 0xFFFFFFFF;

class List {
 public:
  // Room for nInitSize pointers on first insertion, growing by nResize.
  explicit List(uint16_t nInitSize = 16, uint16_t nResize = 16);
  List(const List&) = delete;
  List& operator=(const List&) = delete;
  List(List&& rList) noexcept;
  List& operator=(List&& rList) noexcept;
  ~List();

  // A position beyond the count appends. The inserted object becomes the current one.
  // False when the memory cannot be had.
  [[nodiscard]] bool Insert(void* pObject, uint32_t nPos = LIST_APPEND);
  // Removes the current object (its follower becomes current, or the new last); null when
  // there is none.
  void* Remove();
  void* Remove(uint32_t nPos);
  // The first entry of that object.
  void* Remove(const void* pObject);
  // The old object at nPos, null past the end (nothing is replaced then).
  void* Replace(void* pObject, uint32_t nPos);
  void Clear();

  uint32_t Count() const { return nCount; }
  // Null past the end.
  void* GetObject(uint32_t nPos) const;
  uint32_t GetPos(const void* pObject) const;

  // Moving the current position; each answers the object there, null past either end
  // (the position then is LIST_ENTRY_NOTFOUND).
  void* First();
  void* Last();
  void* Next();
  void* Prev();
  void* Seek(uint32_t nPos);
  void* GetCurObject() const { return GetObject(nCurPos); }
  uint32_t GetCurPos() const { return nCurPos; }

 private:
  [[nodiscard]] bool Grow();

  void** pItems = nullptr;
  uint32_t nCount = 0;
  uint32_t nCapacity = 0;
  uint32_t nCurPos = LIST_ENTRY_NOTFOUND;
  uint16_t nInitSize;
  uint16_t nResize;
};
