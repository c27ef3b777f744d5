// OLE2 and COMPOBJ as a program binds them: finding and loading the modules, the version,
// initialisation, the registry of drop targets, external locks and media.
#include "modulefixture.h"
#include "oleobjects.h"

namespace {

using namespace modtest;

// Uses a bare Machine instead of the fixture, because the fixture's SetUp registers the modules
// whose absence is tested. Values below 32 are load errors.
TEST(OleModules, AMachineWithoutThemHasNoOle) {
  Machine machine;
  OFSTRUCT ofs;
  EXPECT_EQ(OpenFile("ole2.dll", &ofs, OF_EXIST | OF_VERIFY), HFILE_ERROR);
  EXPECT_LT(LoadLibrary("ole2.dll"), 32);
  EXPECT_LT(LoadLibrary("compobj.dll"), 32);
  EXPECT_LT(LoadLibrary("MMSYSTEM.DLL"), 32);
}

// Loads the modules but leaves OLE uninitialised, so each test starts from a count of zero and can
// check what happens before initialisation.
class Ole : public ModuleTest {
 protected:
  void SetUp() override {
    ModuleTest::SetUp();
    ASSERT_TRUE(ole.Load());
  }
  OleLibrary ole;
};

TEST_F(Ole, ModulesAreFoundLoadedWithTheirImportAndBoundByName) {
  OFSTRUCT ofs;
  EXPECT_NE(OpenFile("ole2.dll", &ofs, OF_EXIST | OF_VERIFY), HFILE_ERROR);
  EXPECT_NE(OpenFile("compobj.dll", &ofs, OF_EXIST | OF_VERIFY), HFILE_ERROR);
  // OLE2 is linked with COMPOBJ, so the program's own load of COMPOBJ is the second use.
  EXPECT_EQ(GetModuleUsage(ole.ole2), 1);
  EXPECT_EQ(GetModuleUsage(ole.compobj), 2);
  // The names are given in mixed and upper case on purpose: exports are found whatever their case.
  for (const char* name : {"OLEBUILDVERSION", "OleInitialize", "OLEUNINITIALIZE",
                           "RELEASESTGMEDIUM", "DODRAGDROP", "REGISTERDRAGDROP", "REVOKEDRAGDROP"})
    EXPECT_NE(GetProcAddress(ole.ole2, name), nullptr) << name;
  EXPECT_NE(GetProcAddress(ole.compobj, "COLOCKOBJECTEXTERNAL"), nullptr);
  auto version = Bind<LPFNOLEBUILDVERSION>(ole.ole2, "OLEBUILDVERSION");
  EXPECT_EQ(HIWORD(version()), 23);
  EXPECT_EQ(LOWORD(version()), 639);
  // MAKELONG takes the low word first, so this is build 638 of version 23. The pointer bound
  // earlier reports the new value without binding again.
  ole2::SetBuildVersion(MAKELONG(638, 23));
  EXPECT_EQ(version(), MAKELONG(638, 23));
}

// The first call in a task answers S_OK and a nested one S_FALSE, which still counts. The first
// task's count of 2 is untouched by what the second does, then falls 2, 1, 0 and stays at 0 on the
// extra call. A forced failure adds nothing to the count.
TEST_F(Ole, InitialisationIsCountedPerTask) {
  HTASK first = machine_.CurrentTask();
  EXPECT_EQ(ole.initialize(nullptr), S_OK);
  EXPECT_EQ(ole.initialize(nullptr), S_FALSE);
  EXPECT_EQ(GetScode(S_FALSE), S_FALSE);
  HTASK second = machine_.StartTask("SECOND");
  machine_.SwitchTask(second);
  EXPECT_EQ(ole.initialize(nullptr), S_OK) << "each task initialises for itself";
  ole.uninitialize();
  EXPECT_EQ(ole2::InitializeCount(second), 0);
  machine_.SwitchTask(first);
  EXPECT_EQ(ole2::InitializeCount(first), 2);
  ole.uninitialize();
  ole.uninitialize();
  ole.uninitialize();  // one too many changes nothing
  EXPECT_EQ(ole2::InitializeCount(first), 0);
  ole2::FailNextInitialize(E_OUTOFMEMORY);
  EXPECT_EQ(ole.initialize(nullptr), E_OUTOFMEMORY);
  EXPECT_EQ(ole2::InitializeCount(first), 0);
  EXPECT_EQ(ole.initialize(nullptr), S_OK) << "only the next one fails";
  ole.uninitialize();
  machine_.EndTask(second);
}

// Registration takes one reference (1 to 2) and revocation gives it back. The refused second
// registration takes none, since a single revocation returns the count to 1.
TEST_F(Ole, TargetsAreHeldFromRegistrationToRevocation) {
  Target target(DROPEFFECT_COPY);
  HWND hwnd = Window(0, 0, 10, 10);
  ASSERT_NE(hwnd, 0);
  EXPECT_EQ(ole.registerDragDrop(hwnd, &target), E_OUTOFMEMORY) << "OLE is not initialised yet";
  ASSERT_EQ(ole.initialize(nullptr), S_OK);
  EXPECT_EQ(ole.registerDragDrop(0x7770, &target), DRAGDROP_E_INVALIDHWND);
  EXPECT_EQ(ole.registerDragDrop(hwnd, nullptr), E_INVALIDARG);
  EXPECT_EQ(ole.revokeDragDrop(hwnd), DRAGDROP_E_NOTREGISTERED);
  EXPECT_EQ(ole.registerDragDrop(hwnd, &target), S_OK);
  EXPECT_EQ(target.refs, 2u);
  EXPECT_EQ(ole2::RegisteredTarget(hwnd), &target);
  EXPECT_EQ(ole.registerDragDrop(hwnd, &target), DRAGDROP_E_ALREADYREGISTERED);
  EXPECT_EQ(ole.revokeDragDrop(hwnd), S_OK);
  EXPECT_EQ(target.refs, 1u);
  EXPECT_EQ(ole2::RegisteredTarget(hwnd), nullptr);
  // A window that went before its target was revoked still lets it go.
  EXPECT_EQ(ole.registerDragDrop(hwnd, &target), S_OK);
  // Destroying the window hides the target from lookup but does not release it; the reference goes
  // with the revocation. The next revocation finds neither window nor registration, hence
  // DRAGDROP_E_INVALIDHWND instead of the DRAGDROP_E_NOTREGISTERED of a living window.
  DestroyWindow(hwnd);
  EXPECT_EQ(ole2::RegisteredTarget(hwnd), nullptr);
  EXPECT_EQ(ole.revokeDragDrop(hwnd), S_OK);
  EXPECT_EQ(target.refs, 1u);
  EXPECT_EQ(ole.revokeDragDrop(hwnd), DRAGDROP_E_INVALIDHWND);
  ole.uninitialize();
}

// Locks add up: two of them raise the count from 1 to 3 and two unlocks bring it back. A third
// unlock must not take the reference the test itself owns.
TEST_F(Ole, ALockIsAReferenceHeldUntilUnlocked) {
  Target object(0);
  EXPECT_EQ(ole.lock(nullptr, TRUE, FALSE), E_INVALIDARG);
  EXPECT_EQ(ole.lock(&object, TRUE, FALSE), S_OK);
  EXPECT_EQ(ole.lock(&object, TRUE, FALSE), S_OK);
  EXPECT_EQ(object.refs, 3u);
  EXPECT_EQ(ole.lock(&object, FALSE, TRUE), S_OK);
  EXPECT_EQ(ole.lock(&object, FALSE, TRUE), S_OK);
  EXPECT_EQ(object.refs, 1u);
  EXPECT_EQ(ole.lock(&object, FALSE, TRUE), S_OK) << "an object not locked is left alone";
  EXPECT_EQ(object.refs, 1u);
}

TEST_F(Ole, ReleasingAMediumFreesWhatItHoldsOrItsOwner) {
  DWORD blocks = GlobalBlockCount();
  STGMEDIUM m;
  m.tymed = TYMED_HGLOBAL;
  m.hGlobal = GlobalAlloc(GMEM_MOVEABLE, 16);
  ole.releaseStgMedium(&m);
  EXPECT_EQ(GlobalBlockCount(), blocks);
  EXPECT_EQ(m.tymed, TYMED_NULL);

  Target owner(0);
  m.tymed = TYMED_HGLOBAL;
  m.hGlobal = GlobalAlloc(GMEM_MOVEABLE, 16);
  m.pUnkForRelease = &owner;
  // This reference stands for the one the medium holds. Releasing the medium drops it (2 to 1) and
  // leaves the block alone, so the test frees the block itself.
  owner.AddRef();
  HGLOBAL kept = m.hGlobal;
  ole.releaseStgMedium(&m);
  EXPECT_EQ(owner.refs, 1u);
  EXPECT_EQ(GlobalSize(kept), 16u) << "the owner keeps its data";
  EXPECT_EQ(m.pUnkForRelease, nullptr);
  GlobalFree(kept);

  // The previous release cleared pUnkForRelease, so this medium has no owner and the bitmap itself
  // is deleted.
  m.tymed = TYMED_GDI;
  m.hBitmap = CreateBitmap(4, 4, 1, 1, nullptr);
  HBITMAP bitmap = m.hBitmap;
  ole.releaseStgMedium(&m);
  EXPECT_FALSE(DeleteObject(bitmap)) << "the bitmap is gone already";

  // A picture goes with its metafile.
  HDC recorder = CreateMetaFile(nullptr);
  Rectangle(recorder, 0, 0, 4, 4);
  HMETAFILE mf = CloseMetaFile(recorder);
  ASSERT_NE(mf, 0);
  // Counted after the metafile exists, so its block is included. The picture's block adds one and
  // the release frees both, which leaves one less than here.
  blocks = GlobalBlockCount();
  m.tymed = TYMED_MFPICT;
  m.hMetaFilePict = GlobalAlloc(GMEM_MOVEABLE, sizeof(METAFILEPICT));
  auto* pict = static_cast<METAFILEPICT*>(GlobalLock(m.hMetaFilePict));
  *pict = METAFILEPICT{MM_ANISOTROPIC, 100, 100, mf};
  GlobalUnlock(m.hMetaFilePict);
  ole.releaseStgMedium(&m);
  EXPECT_EQ(GlobalBlockCount(), blocks - 1) << "the picture's block and the metafile's";
  EXPECT_FALSE(DeleteMetaFile(mf)) << "the metafile is gone already";
  // A null medium is accepted and ignored.
  ole.releaseStgMedium(nullptr);
}

}  // namespace
