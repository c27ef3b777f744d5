// DocumentShell: a document of the framework: a shell for the document's slots, a broadcaster
// for those who show it, and the compound-object library's persistence base (it is counted:
// the framework keeps a reference while it is open, and the last reference let go ends it).
//
// It has its creation mode, a title (the name when it has none), a modified flag, the undo
// manager its module hands over (not owned), the item pool of its item sets, the medium and
// filter it was loaded from, its factory, its document information, the frameset its windows
// are divided into, and the code with which loading finished.
//
// Persistence: Load and Save of a medium, and the library's InitNew, Load and Save of a
// storage. The bases read and write the document information's title when the medium holds a
// storage and the document keeps its content there (GetMiscStatus without JO_MISC_OWNSTORE),
// and have nothing more to read or write. DoSave saves into the medium (it must be open for
// writing), marks the document not modified and tells the application (event 5012).
//
// Close: DoClose tells the application (event 5004), closes the frames that show the document
// and lets the framework's reference go; it runs once. PrepareClose answers whether the
// document may close now; the base agrees.
#pragma once

#include <cstdint>
#include <memory>

#include "jopersist.h"
#include "kotlib/broadcaster.h"
#include "kutils/string.h"
#include "tavfrm/documentinfo.h"
#include "tavfrm/shell.h"

class DocumentFactory;
class DocumentFilter;
class FramesetDescriptor;
class ItemPool;
class Medium;
class SlotInterface;
class UndoManager;
class ViewFrame;
class ViewShell;

// The id of the framework document shell's own interface, the parent of documents' own.
constexpr uint16_t FRAMEWORK_DOCUMENT_INTERFACE = 3;
// Slots of the framework's document interface.
constexpr uint16_t SLOT_SAVE_DOCUMENT = 5505;   // ".Save": into the document's medium
constexpr uint16_t SLOT_SAVE_AS = 5502;         // ".SaveAs": item 5507 the file, 5530 the filter
constexpr uint16_t SLOT_CLOSE_DOCUMENT = 5503;  // ".CloseDoc"
constexpr uint16_t SLOT_READ_ONLY = 5590;       // state: a bool item, the medium is read-only
// How loading finished: everything is there.
constexpr uint16_t DOCUMENT_LOAD_DONE = 3;

class DocumentShell : public Shell, public Broadcaster, public JoPersist {
 public:
  explicit DocumentShell(uint16_t nMode = 0);
  ~DocumentShell() override;

  static TypeId StaticType();
  bool IsA(TypeId aType) const override;

  // The framework document interface (5505, 5502, 5503, 5590), complete.
  static const SlotInterface& GetFrameworkInterface();
  // The interface set, else the framework's.
  const SlotInterface* GetInterface() const override;

  uint16_t GetCreateMode() const { return nCreateMode; }

  // The title; the name when none was set.
  const String& GetTitle() const;
  void SetTitle(const String& rTitle);
  bool IsModified() const { return bModified; }
  void SetModified(bool bOn = true);

  UndoManager* GetUndoManager() const { return pUndoManager; }
  void SetUndoManager(UndoManager* pManager) { pUndoManager = pManager; }
  // The application's pool unless another was set.
  const ItemPool* GetPool() const;
  void SetPool(const ItemPool* pPool) { pItemPool = pPool; }

  Medium* GetMedium() const { return pMedium.get(); }
  void SetMedium(std::unique_ptr<Medium> pNewMedium);
  // The open mode of the medium (0x0403 editing, 0x0401 reading); false without one.
  bool SetOpenMode(uint16_t nMode);
  bool IsReadOnly() const;
  const DocumentFilter* GetFilter() const { return pFilter; }
  void SetFilter(const DocumentFilter* pNewFilter) { pFilter = pNewFilter; }
  virtual DocumentFactory* GetFactory() const { return pFactory; }
  void SetFactory(DocumentFactory* pNewFactory) { pFactory = pNewFactory; }

  DocumentInfo& GetDocumentInfo() { return aInfo; }
  // Tells those who show the document (FRAMEWORK_HINT_INFO_CHANGED).
  void DocumentInfoChanged();

  const FramesetDescriptor* GetFrameset() const { return pFrameset.get(); }
  // Keeps a copy; false when memory runs out.
  [[nodiscard]] bool SetFrameset(const FramesetDescriptor& rFrameset);

  void FinishedLoading(uint16_t nCode);
  bool IsLoadingFinished() const { return bLoadFinished; }
  uint16_t GetLoadCode() const { return nLoadCode; }

  using JoPersist::Load;
  using JoPersist::Save;
  virtual bool Load(Medium& rMedium);
  virtual bool Save(Medium& rMedium);
  virtual bool PrepareClose(bool bUI = true);
  // The framework tells the document of the view of its frame, and of its going.
  virtual void ConnectView(ViewShell& rView);
  virtual void DisconnectView(ViewShell& rView);

  [[nodiscard]] bool DoSave();
  // Saves into a new file through the factory's filter of that name (the document's own
  // filter when none is named), which the document's Save finds as its filter; the document is
  // from then on that file's.
  [[nodiscard]] bool DoSaveAs(const String& rFile, const String& rFilterName);
  void DoClose();
  bool IsClosing() const { return bClosing; }

  // The first frame that shows the document, and the ones after it; null when none.
  ViewFrame* GetFirstFrame() const;

 private:
  uint16_t nCreateMode;
  String aTitle;
  bool bModified = false;
  bool bClosing = false;
  bool bLoadFinished = false;
  uint16_t nLoadCode = 0;
  UndoManager* pUndoManager = nullptr;
  const ItemPool* pItemPool = nullptr;
  std::unique_ptr<Medium> pMedium;
  const DocumentFilter* pFilter = nullptr;
  DocumentFactory* pFactory = nullptr;
  DocumentInfo aInfo;
  std::unique_ptr<FramesetDescriptor> pFrameset;
};
