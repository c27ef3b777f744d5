/*
 * Keeps the modules loaded in a machine and the resources found in them, and answers the Win16
 * loader and resource calls from that table. A load reuses an entry with the same stem or builds
 * one from a registered module, a shared library or a resource container, then loads its imports
 * the same way; the last free undoes this in reverse. A resource goes from FindResource, which
 * gives a handle, to LoadResource, which copies the bytes into a global block that FreeResource
 * counts down. The free functions at the end forward to the current machine's table and return a
 * failure value when there is none.
 */
#include "kernel/moduletable.h"

#include <dlfcn.h>
#include <fstream>
#include <iterator>

#include "kernel/ansitext.h"
#include "kernel/dosfilesystem.h"
#include "kernel/globalheap.h"

namespace win16 {

namespace {

bool ReadFileBytes(const std::filesystem::path& path, std::vector<BYTE>& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

// The folder part goes first, so that a dot in a folder name is not taken for the extension:
// "C:\APP.V1\FOO" gives ".DLL", "foo.drv" gives ".DRV".
std::string Extension(std::string_view name) {
  size_t slash = name.find_last_of("\\/:");
  if (slash != std::string_view::npos) name = name.substr(slash + 1);
  size_t dot = name.rfind('.');
  return dot == std::string_view::npos ? ".DLL" : AnsiUpperCopy(name.substr(dot));
}

}  // namespace

bool NumericName(LPCSTR name, WORD& value) {
  // This test must come before name[0] is read, because a packed number is not an address. A null
  // pointer also lands here and gives false.
  if (IS_INTRESOURCE(name)) {
    value = static_cast<WORD>(reinterpret_cast<uintptr_t>(name));
    return value != 0;
  }
  if (name[0] != '#' || name[1] == '\0') return false;
  uint32_t n = 0;
  for (const char* p = name + 1; *p != '\0'; ++p) {
    // Checking n before it is multiplied keeps it from overflowing: the largest value it can reach
    // is 65535 * 10 + 9. "#65535" passes, "#65536" is refused after the loop.
    if (*p < '0' || *p > '9' || n > 0xFFFF) return false;
    n = n * 10 + static_cast<uint32_t>(*p - '0');
  }
  if (n > 0xFFFF) return false;
  value = static_cast<WORD>(n);
  return true;
}

ModuleTable::ModuleTable(Machine& machine) : machine_(machine) {
  // The heap must outlive the table: loaded resources are freed when the table ends.
  machine_.State<GlobalHeap>();
}

ModuleTable::~ModuleTable() {
  GlobalHeap& heap = machine_.State<GlobalHeap>();
  for (auto& [h, info] : resources_)
    if (info.loaded != 0) {
      // Drops every lock a program still holds on the block before it is freed.
      while (heap.Unlock(info.loaded)) {
      }
      heap.Free(info.loaded);
    }
  for (auto& [h, m] : modules_)
    if (m.library != nullptr) ::dlclose(m.library);
}

ModuleTable* ModuleTable::Current() {
  Machine* m = Machine::Current();
  return m == nullptr ? nullptr : &m->State<ModuleTable>();
}

HMODULE ModuleTable::NewModuleHandle() {
  // The handles run from 0x4000 up and start there again, so that a module loaded and freed
  // many times never gets a handle below 32, which LoadLibrary's callers take for an error.
  constexpr HMODULE kFirst = 0x4000;
  // (0x10000 - 0x4000) / 0x10 gives 3072 handles, so the loop tries each one once before it gives
  // up with 0.
  constexpr int kHandles = (0x10000 - kFirst) / 0x10;
  for (int tried = 0; tried < kHandles; ++tried) {
    // After 0xFFF0 the 16-bit handle wraps to 0, and this lifts it back to 0x4000.
    if (nextModule_ < kFirst) nextModule_ = kFirst;
    const HMODULE h = nextModule_;
    nextModule_ = static_cast<HMODULE>(nextModule_ + 0x10);
    if (!modules_.contains(h)) return h;
  }
  return 0;
}

// A program's entry is made when it is first asked for, and tasks with the same stem share it.
// Free passes over such entries, so they stay until the table ends.
HMODULE ModuleTable::ProgramModule(const std::string& moduleName) {
  std::string stem = ModuleStem(moduleName);
  for (auto& [h, m] : modules_)
    if (m.program && m.stem == stem) return h;
  HMODULE h = NewModuleHandle();
  Module m;
  m.stem = stem;
  m.extension = ".EXE";
  m.program = true;
  modules_.emplace(h, std::move(m));
  return h;
}

// Module handles are tried before the tasks' instance handles. For a task this may add its
// program's entry to the map; std::map keeps pointers to other entries valid when it does. *handle
// is written only on success.
ModuleTable::Module* ModuleTable::ModuleOf(HINSTANCE hInstance, HMODULE* handle) {
  HMODULE h = 0;
  if (modules_.contains(hInstance)) {
    h = hInstance;
  } else {
    for (const Task& t : machine_.Tasks())
      if (t.hInstance == hInstance || (hInstance == 0 && t.hTask == machine_.CurrentTask()))
        h = ProgramModule(t.moduleName);
  }
  if (h == 0) return nullptr;
  if (handle != nullptr) *handle = h;
  return &modules_.at(h);
}

// Failed loads are recorded too. The record is made after LoadModule returns, so the imports of a
// module are recorded before the module itself.
HINSTANCE ModuleTable::Load(LPCSTR name) {
  const HINSTANCE h = LoadModule(name);
  machine_.RecordLoad(LoadRecord{name == nullptr ? std::string() : std::string(name), h});
  return h;
}

HINSTANCE ModuleTable::LoadModule(LPCSTR name) {
  if (name == nullptr) return LOADERR_FILE_NOT_FOUND;
  std::string stem = ModuleStem(name);
  if (stem.empty()) return LOADERR_FILE_NOT_FOUND;
  for (auto& [h, m] : modules_)
    if (!m.program && m.stem == stem) {
      // A repeated load does not load the imports again; they are counted once per module, and
      // Free gives them back once, with the last use.
      ++m.usage;
      return h;
    }
  Module m;
  m.stem = stem;
  m.extension = Extension(name);
  m.usage = 1;
  // A registered module wins over a file with the same stem. It has no library to close.
  if (const ExportTable* registered = machine_.RegisteredModule(stem)) {
    m.exports = registered;
  } else {
    bool isCode = false;
    std::filesystem::path file = ModuleFile(machine_, stem, isCode);
    if (file.empty()) return LOADERR_FILE_NOT_FOUND;
    if (isCode) {
      // RTLD_NOW makes an unresolved symbol fail the load here and not in a later call; RTLD_LOCAL
      // keeps one module's symbols from resolving those of libraries loaded later.
      m.library = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
      if (m.library == nullptr) return LOADERR_BAD_FORMAT;
      m.exports = static_cast<const ExportTable*>(::dlsym(m.library, kExportTableSymbol));
      if (m.exports == nullptr) {
        ::dlclose(m.library);
        return LOADERR_BAD_FORMAT;
      }
    } else {
      std::vector<BYTE> bytes;
      if (!ReadFileBytes(file, bytes) || !ReadResourceContainer(bytes, m.resources))
        return LOADERR_BAD_FORMAT;
      // The container is the module's own resource set, so ReadResources must not look for a
      // ".res" file and add to it.
      m.resourcesRead = true;
    }
  }
  HMODULE h = NewModuleHandle();
  // The module is not in the table yet, so neither Free nor the destructor would close its
  // library.
  if (h == 0) {
    if (m.library != nullptr) ::dlclose(m.library);
    return LOADERR_OUT_OF_MEMORY;
  }
  // The entry goes in before its imports load, so that an import which leads back to this module
  // finds it and counts it up instead of loading it without end.
  modules_.emplace(h, std::move(m));
  if (!LoadImports(h)) return LOADERR_FILE_NOT_FOUND;
  return h;
}

bool ModuleTable::LoadImports(HMODULE h) {
  const ExportTable* exports = modules_.at(h).exports;
  if (exports == nullptr) return true;
  for (size_t i = 0; i < exports->importCount; ++i) {
    // Results below 32 are error codes. If a module imports B and C and C is missing, B is already
    // in its import list and is freed along with the module.
    HINSTANCE import = Load(exports->imports[i]);
    if (import >= 32) {
      modules_.at(h).imports.push_back(import);
      continue;
    }
    // A missing import fails the load; what came with it so far goes again.
    modules_.at(h).usage = 1;
    // This may close the library that holds the export table, so exports must not be read after
    // it.
    Free(h);
    return false;
  }
  return true;
}

void ModuleTable::Free(HINSTANCE hInstance) {
  auto it = modules_.find(hInstance);
  if (it == modules_.end() || it->second.program) return;
  if (--it->second.usage > 0) return;
  // Watchers run while the entry, its resources and its library are still there. The loop walks
  // watchers_, so a watcher must not remove itself from inside the call.
  for (const auto& [id, onFree] : watchers_) onFree(hInstance);
  DropResources(hInstance);
  if (it->second.library != nullptr) ::dlclose(it->second.library);
  // The list is moved out because erase destroys it. The entry is gone before the imports are
  // freed, so a circular import that comes back to this handle finds nothing and stops.
  std::vector<HINSTANCE> imports = std::move(it->second.imports);
  modules_.erase(it);
  for (HINSTANCE import : imports) Free(import);
}

FARPROC ModuleTable::ProcAddress(HINSTANCE hInstance, LPCSTR name) {
  Module* m = ModuleOf(hInstance);
  if (m == nullptr || m->exports == nullptr || name == nullptr) return nullptr;
  // For a packed name only the low word counts, as the ordinal; otherwise the name is compared
  // without regard to case. An export without a name can be reached by ordinal only.
  bool byOrdinal = IS_INTRESOURCE(name);
  auto ordinal = static_cast<WORD>(reinterpret_cast<uintptr_t>(name));
  for (size_t i = 0; i < m->exports->count; ++i) {
    const ModuleExport& e = m->exports->entries[i];
    if (byOrdinal ? e.ordinal == ordinal : e.name != nullptr && AnsiEqualNoCase(e.name, name))
      return e.address;
  }
  return nullptr;
}

// Loaded libraries are searched before the tasks' programs. The usage count does not change.
HMODULE ModuleTable::Handle(LPCSTR name) {
  if (name == nullptr) return 0;
  std::string stem = ModuleStem(name);
  for (const auto& [h, m] : modules_)
    if (!m.program && m.stem == stem) return h;
  for (const Task& t : machine_.Tasks())
    if (ModuleStem(t.moduleName) == stem) return ProgramModule(t.moduleName);
  return 0;
}

// The path is put together from the program folder, not from where the module was loaded: folder
// "C:\APP", stem "foo" and ".DLL" give "C:\APP\FOO.DLL".
INT ModuleTable::FileName(HINSTANCE hInstance, LPSTR buffer, INT size) {
  Module* m = ModuleOf(hInstance);
  if (m == nullptr || size <= 0) return 0;
  std::string path = machine_.Config().programDir;
  if (path.empty() || path.back() != '\\') path += '\\';
  path += AnsiUpperCopy(m->stem) + m->extension;
  return static_cast<INT>(CopyToBuffer(path, buffer, static_cast<size_t>(size)));
}

INT ModuleTable::Usage(HINSTANCE hInstance) {
  Module* m = ModuleOf(hInstance);
  if (m == nullptr) return 0;
  // A program's usage field stays 0, so its tasks are counted afresh at each call.
  if (!m->program) return m->usage;
  INT tasks = 0;
  for (const Task& t : machine_.Tasks())
    if (ModuleStem(t.moduleName) == m->stem) ++tasks;
  return tasks;
}

// ---- Resources ----------------------------------------------------------------------------

void ModuleTable::ReadResources(Module& module) {
  if (module.resourcesRead) return;
  // Set before the file is tried, so a missing or damaged file is not read again at every search.
  module.resourcesRead = true;
  std::filesystem::path file = machine_.Config().moduleDir / (AnsiToUtf8(module.stem) + ".res");
  std::error_code ec;
  std::vector<BYTE> bytes;
  if (std::filesystem::is_regular_file(file, ec) && ReadFileBytes(file, bytes))
    ReadResourceContainer(bytes, module.resources);  // a damaged file gives no resources
}

// Frees the blocks whatever their load counts and makes the module's resource handles invalid. It
// has to run before the module's resource vector changes or goes, because the entries hold indexes
// into it.
void ModuleTable::DropResources(HMODULE module) {
  GlobalHeap& heap = machine_.State<GlobalHeap>();
  for (auto it = resources_.begin(); it != resources_.end();) {
    if (it->second.module != module) {
      ++it;
      continue;
    }
    if (it->second.loaded != 0) {
      while (heap.Unlock(it->second.loaded)) {
      }
      heap.Free(it->second.loaded);
    }
    it = resources_.erase(it);
  }
}

HRSRC ModuleTable::FindResource(HINSTANCE hInstance, LPCSTR name, LPCSTR type) {
  HMODULE h = 0;
  Module* m = ModuleOf(hInstance, &h);
  WORD id = 0, kind = 0;
  // Only numeric names and types can be found; a text name such as "ICON1" gives 0.
  if (m == nullptr || name == nullptr || type == nullptr || !NumericName(name, id) ||
      !NumericName(type, kind))
    return 0;
  ReadResources(*m);
  for (size_t i = 0; i < m->resources.size(); ++i) {
    if (m->resources[i].type != kind || m->resources[i].id != id) continue;
    // Finding the same resource again returns the handle it already has, so its load count stays
    // in one place.
    for (const auto& [hr, info] : resources_)
      if (info.module == h && info.index == i) return hr;
    // Steps over 0, which means not found, and over handles in use. The first resource gets
    // 0x0100, the next 0x0101.
    while (resources_.contains(nextResource_) || nextResource_ == 0)
      nextResource_ = static_cast<HRSRC>(nextResource_ + 1);
    HRSRC hr = nextResource_;
    resources_[hr] = ResourceInfo{h, i, 0, 0};
    return hr;
  }
  return 0;
}

HGLOBAL ModuleTable::LoadResource(HINSTANCE, HRSRC hResInfo) {
  auto it = resources_.find(hResInfo);
  if (it == resources_.end()) return 0;
  ResourceInfo& info = it->second;
  // A second load shares the block and needs a second FreeResource.
  if (info.loaded != 0) {
    ++info.loadCount;
    return info.loaded;
  }
  const std::vector<BYTE>& data = modules_.at(info.module).resources[info.index].data;
  GlobalHeap& heap = machine_.State<GlobalHeap>();
  // Shared: the block belongs to the module, not to the task that happened to load it.
  HGLOBAL block =
      heap.Alloc(GMEM_MOVEABLE | GMEM_DDESHARE, static_cast<DWORD>(data.empty() ? 1 : data.size()));
  if (block == 0) return 0;
  // An empty resource has a block of one byte, so that it still gets a handle, and nothing to
  // copy.
  if (!data.empty()) std::copy(data.begin(), data.end(), static_cast<BYTE*>(heap.Lock(block)));
  if (!data.empty()) heap.Unlock(block);
  info.loaded = block;
  info.loadCount = 1;
  return block;
}

// The size comes from the container, so it is known before loading, and it is 0 for an empty
// resource although its block has one byte.
DWORD ModuleTable::SizeofResource(HINSTANCE, HRSRC hResInfo) {
  auto it = resources_.find(hResInfo);
  if (it == resources_.end()) return 0;
  return static_cast<DWORD>(modules_.at(it->second.module).resources[it->second.index].data.size());
}

BOOL ModuleTable::FreeResource(HGLOBAL hResData) {
  for (auto& [hr, info] : resources_) {
    // Entries that are not loaded hold 0, so a zero handle would match them.
    if (info.loaded != hResData || hResData == 0) continue;
    if (--info.loadCount == 0) {
      GlobalHeap& heap = machine_.State<GlobalHeap>();
      while (heap.Unlock(info.loaded)) {
      }
      heap.Free(info.loaded);
      // The entry stays, so the same HRSRC can be loaded again into a new block.
      info.loaded = 0;
    }
    return FALSE;
  }
  // As in Win16, FALSE means success; TRUE says that no loaded resource has this handle.
  return TRUE;
}

bool ModuleTable::SetResources(HINSTANCE hInstance, std::vector<ContainerResource> resources) {
  HMODULE h = 0;
  Module* m = ModuleOf(hInstance, &h);
  if (m == nullptr) return false;
  // Old handles index into the vector that the next line replaces, so they go first.
  DropResources(h);
  m->resources = std::move(resources);
  m->resourcesRead = true;
  return true;
}

HMODULE ModuleTable::ModuleHandleOf(HINSTANCE hInstance) {
  HMODULE h = 0;
  return ModuleOf(hInstance, &h) != nullptr ? h : 0;
}

int ModuleTable::AddFreeWatcher(std::function<void(HMODULE)> onFree) {
  // Ids count up from 1 and are not used again after removal; the map calls watchers in the order
  // they were added.
  const int id = nextWatcher_++;
  watchers_.emplace(id, std::move(onFree));
  return id;
}

void ModuleTable::RemoveFreeWatcher(int watcher) { watchers_.erase(watcher); }

// ---- The API ------------------------------------------------------------------------------

HINSTANCE LoadLibrary(LPCSTR name) {
  ModuleTable* t = ModuleTable::Current();
  return t == nullptr ? LOADERR_OUT_OF_MEMORY : t->Load(name);
}
void FreeLibrary(HINSTANCE hInstance) {
  if (ModuleTable* t = ModuleTable::Current()) t->Free(hInstance);
}
FARPROC GetProcAddress(HINSTANCE hInstance, LPCSTR name) {
  ModuleTable* t = ModuleTable::Current();
  return t == nullptr ? nullptr : t->ProcAddress(hInstance, name);
}
HMODULE GetModuleHandle(LPCSTR name) {
  ModuleTable* t = ModuleTable::Current();
  return t == nullptr ? 0 : t->Handle(name);
}
INT GetModuleFileName(HINSTANCE hInstance, LPSTR buffer, INT size) {
  ModuleTable* t = ModuleTable::Current();
  return t == nullptr ? 0 : t->FileName(hInstance, buffer, size);
}
INT GetModuleUsage(HINSTANCE hInstance) {
  ModuleTable* t = ModuleTable::Current();
  return t == nullptr ? 0 : t->Usage(hInstance);
}
HRSRC FindResource(HINSTANCE hInstance, LPCSTR name, LPCSTR type) {
  ModuleTable* t = ModuleTable::Current();
  return t == nullptr ? 0 : t->FindResource(hInstance, name, type);
}
HGLOBAL LoadResource(HINSTANCE hInstance, HRSRC hResInfo) {
  ModuleTable* t = ModuleTable::Current();
  return t == nullptr ? 0 : t->LoadResource(hInstance, hResInfo);
}
// The lock is taken on the global block itself; the last FreeResource releases whatever locks are
// left.
void* LockResource(HGLOBAL hResData) { return GlobalLock(hResData); }
DWORD SizeofResource(HINSTANCE hInstance, HRSRC hResInfo) {
  ModuleTable* t = ModuleTable::Current();
  return t == nullptr ? 0 : t->SizeofResource(hInstance, hResInfo);
}
BOOL FreeResource(HGLOBAL hResData) {
  ModuleTable* t = ModuleTable::Current();
  return t == nullptr ? TRUE : t->FreeResource(hResData);
}
bool SetModuleResources(HINSTANCE hInstance, std::vector<ContainerResource> resources) {
  ModuleTable* t = ModuleTable::Current();
  return t != nullptr && t->SetResources(hInstance, std::move(resources));
}

}  // namespace win16
