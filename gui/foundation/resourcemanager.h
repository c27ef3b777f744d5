// The reader of the library's own resources.
//
// Every resource starts with an 8-byte header (little-endian words): id, type (a WindowType),
// global size (header, own data and children: the next resource at the same level starts
// there) and local size (header and own data: the first child starts there). A 32-bit value
// is two words, the high word first; a text is zero-terminated and padded to an even size.
//
// A manager reads through a stack of contexts, one per resource being read, so that nested
// constructors (a dialog, its controls, their colours) each read their own part while the
// enclosing one waits. Top-level resources are native resources of the manager's resource
// library (type = the WindowType, name = the id); the others are children of the enclosing
// resource or embedded values handed over as data.
//
// Every size is checked against the bytes of the enclosing resource: a resource whose sizes
// do not fit counts as not found.
#pragma once

#include <cstdint>

#include "kutils/string.h"
#include "kutils/taskdata.h"
#include "resourceid.h"

class ResourceManager;

struct ResourceHeader {
  uint16_t nId;
  uint16_t nType;
  uint16_t nGlobalSize;
  uint16_t nLocalSize;
};
constexpr uint16_t RESOURCE_HEADER_SIZE = 8;

// Flags of a context.
constexpr uint16_t RSC_CONTEXT_LOADED = 0x0001;   // a native resource this manager frees
constexpr uint16_t RSC_CONTEXT_AUTOPOP = 0x0002;  // popped when read to its end

struct ResourceContext {
  const uint8_t* pStart;
  const uint8_t* pPosition;
  uint16_t nFlags;
  uint32_t hNative;  // low word: the global handle of a loaded native resource
  const void* pOwner;
  uint16_t nId;
  ResourceManager* pPrevManager;
  // The header's sizes, checked when the context was opened.
  uint16_t nGlobalSize;
  uint16_t nLocalSize;
};

// A loaded resource library, shared by the managers of one task.
struct ResourceLibrary {
  uint16_t nRefCount;
  ResourceLibrary* pNext;
  String aFileName;  // empty for the program's own module
  uint16_t hModule;
  uint8_t bOwnModule;
};

// The resource bookkeeping of one task, kept in GlobalData.
struct ResourceManagerData {
  void* pToolBoxData[2];
  ResourceLibrary* pLibraries;
  ResourceLibrary* pOwnLibrary;
  ResourceManager* pDefaultManager;
  ResourceManager* pCurrentManager;
};

// At most this many contexts are open at once (entry 0 of the stack is never used).
constexpr int16_t RSC_MAXDEPTH = 31;

class ResourceManager {
 public:
  // On the resource library of that file (null: the program's own module).
  explicit ResourceManager(const char* pFileName = nullptr);
  ~ResourceManager();
  ResourceManager(const ResourceManager&) = delete;
  ResourceManager& operator=(const ResourceManager&) = delete;

  // A manager on the library "<prefix><country code>.dll" of the language, trying the
  // language's own code and then the fallbacks; null when none loads. The caller owns it.
  static ResourceManager* CreateForLanguage(const char* pPrefix, LanguageType eLanguage);
  // The country codes tried for a language, in order (at most 5), for the file names.
  static uint16_t GetCountryCodes(LanguageType eLanguage, const char* aCodes[5]);

  // Opens a context on the resource; false (after the application's Exception) when it
  // cannot be found. The manager becomes the task's current one while the context is open.
  [[nodiscard]] bool GetResource(const ResourceId& rId, const void* pOwner = nullptr);
  void PopContext(const void* pOwner = nullptr);
  // Steps the read position; pops the context when a resource without children is read to
  // its end (unless its id had bit 15). Never steps past the resource's own data.
  const uint8_t* Increment(uint16_t nBytes);
  // The read position of the innermost context (null when none is open).
  const uint8_t* GetPosition() const;
  // Bytes from the read position to the end of the innermost resource's own data.
  uint16_t GetRemainSize() const;
  int16_t GetDepth() const { return nDepth; }

  bool IsAvailable(const ResourceId& rId, const void* pOwner = nullptr) const;
  // The resource's own data, header included, in a block of the utility library's
  // allocator that the caller frees; null when the resource cannot be had.
  void* CopyResource(const ResourceId& rId);

  // The text at pData within nMax bytes, and the bytes it occupies (length + 1, rounded up
  // to even; at most nMax). A text without its zero within nMax bytes ends there.
  static uint16_t GetString(String& rStr, const void* pData, uint16_t nMax);
  static uint16_t GetStringSize(const void* pData, uint16_t nMax);
  // A word and a 32-bit value (high word first) of the format.
  static uint16_t GetShort(const void* pData);
  static uint32_t GetLong(const void* pData);

  String GetFileName() const;
  ResourceLibrary* GetLibrary() const { return pLibrary; }

  static void SetResourceManager(ResourceManager* pManager);
  // The current manager; the default one (on the own module) is made current when there is
  // none. Null when the library is not started.
  static ResourceManager* GetResourceManager();

  // The automatic help id of the window being built from a resource; 0 for none.
  static uint32_t GetAutoHelpId();

  // Library end: every resource library, the default manager and the own-module node.
  static void FreeAll(ResourceManagerData* pData);

 private:
  explicit ResourceManager(ResourceLibrary* pLibrary);
  // Where the data of an id with data lies within the open resources: the bytes it has.
  uint32_t BytesAt(const uint8_t* pData, uint32_t nGiven) const;
  // A child of the innermost context by type and id; null when none fits.
  const uint8_t* FindChild(uint16_t nType, uint16_t nId, uint32_t& rBytes) const;
  bool Fail();

  ResourceLibrary* pLibrary;
  ResourceContext aContexts[RSC_MAXDEPTH + 1];
  int16_t nDepth;
};

// The task's library bookkeeping.
ResourceLibrary* AcquireResourceLibrary(const char* pFileName);
void ReleaseResourceLibrary(ResourceLibrary* pLibrary);
ResourceManagerData* CreateResourceManagerData();
void DestroyResourceManagerData(ResourceManagerData* pData);

// The system layer of the resource manager.
ResourceLibrary* LoadResourceLibrary(const char* pFileName);
void FreeResourceLibrary(ResourceLibrary* pLibrary);
[[nodiscard]] bool FindNativeResource(const ResourceLibrary* pLibrary, uint16_t nId,
                                      uint16_t nType);
// The locked data with its handle and size; null when not found.
const uint8_t* LoadNativeResource(const ResourceLibrary* pLibrary, uint32_t& rHandle,
                                  uint32_t& rSize, uint16_t nId, uint16_t nType);
void FreeNativeResource(const ResourceLibrary* pLibrary, const void* pData, uint32_t hHandle);

// A native bitmap resource of the module copied into a new moveable global block of the
// resource's size, which the caller owns; 0 when it is missing, does not load or no block can
// be had.
[[nodiscard]] uint16_t CopyBitmapResource(uint16_t hModule, uint16_t nId);
