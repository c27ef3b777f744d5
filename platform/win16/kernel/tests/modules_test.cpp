/*
 * Exercises module loading through the Win16 calls against a Machine whose module folder is a
 * temporary host folder. The fixture fills that folder with two shared objects before the machine
 * starts, and tests add .res files or register export tables in memory. Control then runs from
 * LoadLibrary to a handle, from the handle to entry points or resources, and back through
 * FreeLibrary, with usage counts and global block counts showing what is still held. The last test
 * needs no machine and pins the byte layout of resource containers.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "kerneltest.h"

namespace {

using namespace win16;
using kerneltest::WriteFile;

// A machine whose module folder holds what the test puts there.
class Modules : public testing::Test {
 protected:
  // Config runs inside the initializer of m, so it may use modules, which is built earlier, but
  // not m itself.
  Modules() : m(Config()) {}
  MachineConfig Config() {
    MachineConfig c;
    c.moduleDir = modules.path;
    // The loader looks for a code module under its lowercase stem with "lib" in front and ".so"
    // behind, so KNTSTMOD.DLL is served by libkntstmod.so. A failed copy throws, and the test then
    // stops before it begins.
    std::filesystem::copy_file(kerneltest::ProgramFolder() / "libkntstmod.so",
                               modules.path / "libkntstmod.so");
    std::filesystem::copy_file(kerneltest::ProgramFolder() / "libknnoexports.so",
                               modules.path / "libknnoexports.so");
    return c;
  }
  // Must stay declared above m: members are built in this order, and Config needs the folder's
  // path. Destruction runs backwards, so the machine goes before its folder.
  kerneltest::TempFolder modules;
  Machine m;
};

std::vector<BYTE> Bytes(const std::string& s) { return std::vector<BYTE>(s.begin(), s.end()); }

TEST_F(Modules, CodeModuleBindsItsExportsByNameAndOrdinal) {
  HINSTANCE h = LoadLibrary("KNTSTMOD.DLL");
  // Results below 32 are error codes, so the rest of the test makes sense only with a real handle.
  ASSERT_GE(h, 32);
  auto add = reinterpret_cast<int (*)(int, int)>(GetProcAddress(h, "add"));
  ASSERT_NE(add, nullptr) << "names are compared ignoring case";
  EXPECT_EQ(add(2, 3), 5);
  // Ordinals come from the module's own table and may have gaps: Add is 1 and BumpCounter is 7,
  // which is why asking for 2 below finds nothing.
  auto bump = reinterpret_cast<int (*)()>(GetProcAddress(h, MAKEINTRESOURCE(7)));
  ASSERT_NE(bump, nullptr);
  // The counter lives in the shared object and starts at 0. Reading 1 here and 2 after the first
  // FreeLibrary shows that the same image stayed loaded in between.
  EXPECT_EQ(bump(), 1);
  EXPECT_EQ(GetProcAddress(h, "Missing"), nullptr);
  EXPECT_EQ(GetProcAddress(h, MAKEINTRESOURCE(2)), nullptr);

  // One stem is one module, whatever the folder, extension and letter case.
  EXPECT_EQ(LoadLibrary("c:\\windows\\KnTstMod"), h);
  EXPECT_EQ(GetModuleUsage(h), 2);
  // Asking for the handle takes no reference: the two loads are balanced by just two FreeLibrary
  // calls below.
  EXPECT_EQ(GetModuleHandle("kntstmod.dll"), h);
  char name[64];
  EXPECT_GT(GetModuleFileName(h, name, sizeof name), 0);
  // The reported name is the DOS path in the program folder, not the host path of the .so file
  // that was loaded.
  EXPECT_STREQ(name, "C:\\KNSUITE\\KNTSTMOD.DLL");
  FreeLibrary(h);
  EXPECT_EQ(GetModuleUsage(h), 1);
  EXPECT_EQ(bump(), 2) << "still loaded";
  FreeLibrary(h);
  EXPECT_EQ(GetModuleUsage(h), 0);
  EXPECT_EQ(GetModuleHandle("KNTSTMOD"), 0);
}

TEST_F(Modules, FailuresAreBelow32) {
  EXPECT_EQ(LoadLibrary("MISSING.DLL"), LOADERR_FILE_NOT_FOUND);
  EXPECT_EQ(LoadLibrary(""), LOADERR_FILE_NOT_FOUND);
  EXPECT_EQ(LoadLibrary("knnoexports"), LOADERR_BAD_FORMAT) << "no export table";
  // Here the file exists but cannot be loaded, which is told apart from a missing file by the
  // error code.
  WriteFile(modules.path / "libbroken.so", "not an ELF file");
  EXPECT_EQ(LoadLibrary("BROKEN.DLL"), LOADERR_BAD_FORMAT);
  // Resource-only modules are looked up by the lowercase stem plus ".res", without the "lib"
  // prefix of code modules.
  WriteFile(modules.path / "damaged.res", "KNRC\x01\x00\x05\x00");
  EXPECT_EQ(LoadLibrary("DAMAGED.DLL"), LOADERR_BAD_FORMAT);
  // Never from the current folder, DOS or host.
  WriteFile(m.Root() / "c" / "libhere.so", "");
  EXPECT_EQ(LoadLibrary("HERE.DLL"), LOADERR_FILE_NOT_FOUND);
}

TEST_F(Modules, EveryLoadIsLoggedWithItsAnswer) {
  const HINSTANCE h = LoadLibrary("KNTSTMOD.DLL");
  ASSERT_GE(h, 32);
  EXPECT_EQ(LoadLibrary("kntstmod"), h);
  EXPECT_EQ(LoadLibrary("MISSING.DLL"), LOADERR_FILE_NOT_FOUND);
  EXPECT_EQ(LoadLibrary("MISSING.DLL"), LOADERR_FILE_NOT_FOUND) << "a failed load is tried again";
  FreeLibrary(h);
  FreeLibrary(h);
  const std::vector<LoadRecord>& log = m.LoadLog();
  // Four LoadLibrary calls make four records. The repeated load of a loaded module and both
  // failures count, while the two FreeLibrary calls add nothing.
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(log[0].name, "KNTSTMOD.DLL");
  EXPECT_EQ(log[0].result, h);
  EXPECT_EQ(log[1].name, "kntstmod") << "as the caller named it";
  EXPECT_EQ(log[1].result, h);
  EXPECT_EQ(log[3].name, "MISSING.DLL");
  EXPECT_EQ(log[3].result, LOADERR_FILE_NOT_FOUND);
}

// The table and its exports are static because the machine receives a pointer and, as a fixture
// member, outlives the test body.
TEST_F(Modules, RegisteredFakeModulesComeFirst) {
  static int (*const kAnswer)() = [] { return 42; };
  static const ModuleExport kExports[] = {{"OleBuildVersion", 1, ExportAddress(kAnswer)}};
  static const ExportTable kTable{kExports};
  m.RegisterModule("OLE2", &kTable);
  HINSTANCE h = LoadLibrary("ole2.dll");
  ASSERT_GE(h, 32);
  auto entry = reinterpret_cast<int (*)()>(GetProcAddress(h, "OLEBUILDVERSION"));
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry(), 42);
  FreeLibrary(h);
}

TEST_F(Modules, RegisteredModulesShowInTheProgramFolderAndLoadTheirImports) {
  // A null address is enough here, since the test looks only at loading and never asks for the
  // entry point.
  static const ModuleExport kLowerExports[] = {{"Lower", 1, nullptr}};
  static const ExportTable kLower{kLowerExports};
  static const ModuleExport kUpperExports[] = {{"Upper", 1, nullptr}};
  // Imports are named by stem, the same form that RegisterModule takes.
  static const LPCSTR kUpperImports[] = {"LOWER"};
  static const ExportTable kUpper{kUpperExports, kUpperImports};
  m.RegisterModule("UPPER", &kUpper);
  OFSTRUCT ofs;
  EXPECT_NE(OpenFile("upper.dll", &ofs, OF_EXIST), HFILE_ERROR)
      << "a registered module is found as LoadLibrary would find it";
  EXPECT_STREQ(ofs.szPathName, "C:\\KNSUITE\\UPPER.DLL");
  // UPPER itself is registered, yet the caller gets the error of the import that could not be
  // loaded.
  EXPECT_EQ(LoadLibrary("UPPER.DLL"), LOADERR_FILE_NOT_FOUND) << "its import is missing";
  EXPECT_EQ(GetModuleHandle("UPPER"), 0) << "a failed load leaves nothing behind";

  m.RegisterModule("LOWER", &kLower);
  HINSTANCE upper = LoadLibrary("UPPER.DLL");
  ASSERT_GE(upper, 32);
  HINSTANCE lower = GetModuleHandle("LOWER");
  ASSERT_NE(lower, 0);
  // The count of LOWER goes from 1 for the import to 2 with the direct load, back to 1 at
  // FreeLibrary(lower), and to 0 when UPPER is freed.
  EXPECT_EQ(GetModuleUsage(lower), 1);
  EXPECT_EQ(LoadLibrary("LOWER.DLL"), lower);
  EXPECT_EQ(GetModuleUsage(lower), 2) << "the caller's load comes on top of the import";
  FreeLibrary(lower);
  FreeLibrary(upper);
  EXPECT_EQ(GetModuleHandle("LOWER"), 0) << "freeing the module frees what it imported";
  // Registering null takes the module away again, so OpenFile stops finding it.
  m.RegisterModule("UPPER", nullptr);
  EXPECT_EQ(OpenFile("upper.dll", &ofs, OF_EXIST), HFILE_ERROR);
}

TEST_F(Modules, HandlesStayAbove32HoweverOftenAModuleIsLoaded) {
  static const ModuleExport kExports[] = {{"Entry", 1, nullptr}};
  static const ExportTable kTable{kExports};
  m.RegisterModule("AGAIN", &kTable);
  m.RegisterModule("KEPT", &kTable);
  // Held through the whole loop, so that handing out freed handles again has a live one to step
  // over.
  const HINSTANCE kept = LoadLibrary("KEPT.DLL");
  ASSERT_GE(kept, 32);
  // More loads than there are handles: each freed handle comes round again.
  for (int i = 0; i < 5000; ++i) {
    const HINSTANCE h = LoadLibrary("again.dll");
    // A tighter bound than the 32 that callers test for: reused handles must not slide down
    // towards the error codes.
    ASSERT_GE(h, 0x4000) << i;
    ASSERT_NE(h, kept);
    FreeLibrary(h);
  }
  FreeLibrary(kept);
}

TEST_F(Modules, OpenFileSeesModulesInTheProgramFolderReadOnly) {
  OFSTRUCT ofs;
  EXPECT_NE(OpenFile("kntstmod.dll", &ofs, OF_EXIST | OF_VERIFY), HFILE_ERROR);
  EXPECT_STREQ(ofs.szPathName, "C:\\KNSUITE\\KNTSTMOD.DLL");
  // The path that OpenFile filled in can be given to LoadLibrary as it stands.
  HINSTANCE h = LoadLibrary(ofs.szPathName);
  EXPECT_GE(h, 32);
  FreeLibrary(h);
  // Opening for writing and deleting are both refused, by bare name and by full path, and the host
  // file must survive the attempt.
  EXPECT_EQ(OpenFile("kntstmod.dll", &ofs, OF_WRITE), HFILE_ERROR);
  EXPECT_EQ(OpenFile("C:\\KNSUITE\\KNTSTMOD.DLL", &ofs, OF_DELETE), HFILE_ERROR);
  EXPECT_TRUE(std::filesystem::exists(modules.path / "libkntstmod.so"));
}

TEST_F(Modules, ResourceLibraryResourcesLoadLockAndFree) {
  std::vector<ContainerResource> resources = {{273, 1000, Bytes("resource bytes")},
                                              {2, 5, Bytes("BM")}};
  auto container = WriteResourceContainer(resources);
  WriteFile(modules.path / "knr49.res", std::string(container.begin(), container.end()));
  HINSTANCE lib = LoadLibrary("KNR49.DLL");
  ASSERT_GE(lib, 32);
  // A module made from a .res file has a valid handle but no exports, so the lookup answers null
  // instead of failing the load.
  EXPECT_EQ(GetProcAddress(lib, "Anything"), nullptr);

  HRSRC r = FindResource(lib, MAKEINTRESOURCE(1000), MAKEINTRESOURCE(273));
  ASSERT_NE(r, 0);
  // "#1000" is the text form of the integer id 1000, so both spellings must reach the same
  // resource.
  EXPECT_EQ(FindResource(lib, "#1000", "#273"), r);
  EXPECT_EQ(FindResource(lib, MAKEINTRESOURCE(1000), MAKEINTRESOURCE(274)), 0);
  EXPECT_EQ(FindResource(lib, "NAMED", MAKEINTRESOURCE(273)), 0);
  EXPECT_EQ(SizeofResource(lib, r), 14u);
  // The baseline for the block counts below, which show when memory is really taken and given
  // back.
  DWORD before = GlobalBlockCount();
  HGLOBAL g = LoadResource(lib, r);
  ASSERT_NE(g, 0);
  EXPECT_EQ(LoadResource(lib, r), g) << "loaded twice, one block";
  EXPECT_EQ(GlobalBlockCount(), before + 1);
  auto* p = static_cast<const char*>(LockResource(g));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(std::string(p, 14), "resource bytes");
  GlobalUnlock(g);
  // FALSE means success. Two loads share one block, so the first free only lowers the count, the
  // second releases the memory, and a third reports an error.
  EXPECT_EQ(FreeResource(g), FALSE);
  EXPECT_EQ(GlobalBlockCount(), before + 1);
  EXPECT_EQ(FreeResource(g), FALSE);
  EXPECT_EQ(GlobalBlockCount(), before);
  EXPECT_NE(FreeResource(g), FALSE) << "already freed";

  // Makes just the next allocation fail: the load after it succeeds, so a failed load must not
  // leave the resource marked as loaded.
  FailNextGlobalAllocs();
  EXPECT_EQ(LoadResource(lib, r), 0);
  HGLOBAL again = LoadResource(lib, r);
  EXPECT_NE(again, 0);
  // The resource is deliberately still loaded here, so freeing the library has to release its
  // block.
  FreeLibrary(lib);
  EXPECT_EQ(GlobalBlockCount(), before) << "the module's resources go with it";
}

TEST_F(Modules, TheProgramIsAModuleWithResources) {
  HINSTANCE self = m.FindTask(m.CurrentTask())->hInstance;
  char name[64];
  EXPECT_GT(GetModuleFileName(self, name, sizeof name), 0);
  EXPECT_STREQ(name, "C:\\KNSUITE\\PROGRAM.EXE");
  HMODULE module = GetModuleHandle("PROGRAM");
  EXPECT_NE(module, 0);
  EXPECT_EQ(GetModuleUsage(self), 1);
  // A further task of the same program raises the module's usage from 1 to 2 without a LoadLibrary
  // call.
  HTASK second = m.StartTask("PROGRAM");
  EXPECT_EQ(GetModuleUsage(module), 2) << "a second instance";
  m.EndTask(second);

  // From the file beside the program, read on first use ...
  auto container = WriteResourceContainer(std::vector<ContainerResource>{{275, 1, Bytes("own")}});
  // Written after the machine has started and before the first FindResource, so it can be found
  // only if the file is read at that point.
  WriteFile(modules.path / "program.res", std::string(container.begin(), container.end()));
  HRSRC r = FindResource(self, MAKEINTRESOURCE(1), MAKEINTRESOURCE(275));
  ASSERT_NE(r, 0);
  EXPECT_EQ(FindResource(0, MAKEINTRESOURCE(1), MAKEINTRESOURCE(275)), r)
      << "0 is the current task's program";
  // ... or as the host registers them.
  EXPECT_TRUE(SetModuleResources(self, {{275, 2, Bytes("registered")}}));
  // Registering replaces the whole set: id 1 from the file is gone and only id 2 remains.
  EXPECT_EQ(FindResource(module, MAKEINTRESOURCE(1), MAKEINTRESOURCE(275)), 0);
  r = FindResource(module, MAKEINTRESOURCE(2), MAKEINTRESOURCE(275));
  ASSERT_NE(r, 0);
  EXPECT_EQ(SizeofResource(self, r), 10u);
}

// The header takes 8 bytes and an entry 12: type and id as words, then offset and size as double
// words, low byte first. Two entries put the data at 8 + 2 * 12 = 32, and the second resource
// starts at 32 + 3 = 35. Entries keep the order given and are not sorted by type.
TEST(ResourceContainer, GoldenBytesAndDamagedFiles) {
  std::vector<ContainerResource> resources = {{0x0111, 0x03E8, {0xAA, 0xBB, 0xCC}},
                                              {0x0002, 0x0005, {}}};
  const std::vector<BYTE> golden = {
      'K',  'N',  'R',  'C',  0x01, 0x00, 0x02, 0x00,  // magic, version 1, 2 entries
      0x11, 0x01, 0xE8, 0x03, 0x20, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00,  // at 32, 3 bytes
      0x02, 0x00, 0x05, 0x00, 0x23, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // at 35, empty
      0xAA, 0xBB, 0xCC};
  EXPECT_EQ(WriteResourceContainer(resources), golden);
  std::vector<ContainerResource> read;
  ASSERT_TRUE(ReadResourceContainer(golden, read));
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0].type, 0x0111);
  EXPECT_EQ(read[0].id, 0x03E8);
  EXPECT_EQ(read[0].data, (std::vector<BYTE>{0xAA, 0xBB, 0xCC}));
  EXPECT_TRUE(read[1].data.empty());

  // Damages a fresh copy of the golden bytes and yields true only if reading fails and also leaves
  // the output empty, so no half-read list gets out.
  auto damaged = [&](auto change) {
    std::vector<BYTE> bytes = golden;
    change(bytes);
    std::vector<ContainerResource> out;
    bool ok = ReadResourceContainer(bytes, out);
    return !ok && out.empty();
  };
  EXPECT_TRUE(damaged([](auto& b) { b.resize(7); }));
  EXPECT_TRUE(damaged([](auto& b) { b[0] = 'X'; }));
  EXPECT_TRUE(damaged([](auto& b) { b[4] = 2; }));
  // Three entries would need 8 + 3 * 12 = 44 bytes, but the file has 35.
  EXPECT_TRUE(damaged([](auto& b) { b[6] = 3; }));   // more entries than bytes
  // Byte 16 is the low byte of the first size: 32 + 4 = 36 lies one past the end.
  EXPECT_TRUE(damaged([](auto& b) { b[16] = 4; }));  // data past the end
  EXPECT_TRUE(damaged([](auto& b) {
    // Bytes 12 to 15 are the first offset, which becomes 0xFFFF0020.
    b[15] = 0xFF;
    b[14] = 0xFF;
  }));  // offset near 4 GB
  EXPECT_TRUE(damaged([](auto& b) {
    // Gives the second entry the type and id of the first, 0x0111 and 0x03E8: a container with
    // duplicates is refused.
    b[20] = 0x11;
    b[21] = 0x01;
    b[22] = 0xE8;
    b[23] = 0x03;
  }));
}

}  // namespace
