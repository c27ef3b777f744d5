// TbxModule: the database module object, the one instance in application data slot 23 while
// the library is loaded. Every other part of the suite reaches the database side through its
// virtual operations (whose order is the module's table) and through its services object.
//
// It owns the database engine's environment and installs the engine's four callbacks: a text
// prompt, and busy start, wait and busy end, which drive the application's wait pointer
// through the module's busy bracket. It registers, finds and removes databases, keeping the
// registry of bookmark files beside the engine's own. It reports engine failures in its error
// dialog or boxes, but only when the caller asks for it (showErrors): a status of type 13 goes
// to the error dialog with the kind of the operation that failed, any other failure to the
// generic box 15608, an unknown database name to box 15609.
//
// A database "by name or file": a text that names an existing file is that database file;
// any other text is a registered name, whose file the bookmarks give.
//
// The content objects, the browse windows, the data source dialog and the address book come
// with their own classes; until then their operations here find, make or show nothing. The
// module keeps at most one address book window.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/tbxmodulebase.h"
#include "kutils/string.h"

class AddressBook;
class DocumentFactory;
class FrameLinkOwner;
class TbeDatabase;
class TbeEnvironment;
class TbeStatus;
class TbxBrowseWindowFactory;
class TbxDbObject;
class TbxParameterPrompt;
class TbxQueryDesignAccess;
class TbxQueryViewAccess;
class TbxServices;
class ToolBox;
class Window;
struct TbxViewLayer;

// The kinds of content objects.
constexpr uint16_t TBX_CONTENT_TABLE = 0;
constexpr uint16_t TBX_CONTENT_QUERY = 1;
constexpr uint16_t TBX_CONTENT_FORM = 2;
constexpr uint16_t TBX_CONTENT_REPORT = 3;

// The generic error box and the box of an unknown database name ("#" is the name).
constexpr uint16_t TBX_BOX_ENGINE_ERROR = 15608;
constexpr uint16_t TBX_BOX_UNKNOWN_DATABASE = 15609;

class TbxModule : public TbxModuleBase {
 public:
  // The factories are kept for the framework module base; the fields stay null until the
  // library's start writes them.
  TbxModule(DocumentFactory* pNewQueryFactory, DocumentFactory* pNewTableFactory);
  ~TbxModule() override;

  static TypeId StaticType();
  bool IsA(TypeId aType) const override;
  // The module itself.
  Module* Load() override;

  // The module in slot 23 when it is the loaded module; null otherwise.
  static TbxModule* Get();

  // ---- The module's own table ----

  // Registers the database with the engine and, when it took it, adds its bookmark.
  [[nodiscard]] virtual bool AddDatabase(const String& rFile, const String& rName,
                                         const String& rConnection, bool bShowErrors);
  // The engine's database, with a reference for the caller; null when there is none.
  virtual TbeDatabase* GetDatabase(const String& rNameOrFile, bool bShowErrors);
  // The data source settings (connection string) of the database; empty when none.
  virtual String GetDatabaseText(const String& rNameOrFile, bool bShowErrors);
  // Gives the database new data source settings (the argument).
  [[nodiscard]] virtual bool DatabaseRequest1(const String& rNameOrFile, const String& rArgument,
                                              bool bShowErrors);
  // Moves the database to another file (the argument).
  [[nodiscard]] virtual bool DatabaseRequest2(const String& rNameOrFile, const String& rArgument,
                                              bool bShowErrors);
  // Gives the database another name (the argument).
  [[nodiscard]] virtual bool DatabaseRequest3(const String& rNameOrFile, const String& rArgument,
                                              bool bShowErrors);
  // Unregisters the database and deletes its bookmarks; the address source goes when it was
  // this database.
  [[nodiscard]] virtual bool RemoveDatabase(const String& rNameOrFile, bool bShowErrors);
  // The titles of the bookmarks of existing databases, ";" between them.
  virtual String GetDatabaseNames();
  // The database file of a registered name; empty when unknown.
  virtual String GetDatabaseFile(const String& rName);
  // A database opened from a connection string alone, with a reference; null on failure.
  virtual TbeDatabase* OpenEngineObject(const String& rText, bool bShowErrors);
  // The error dialog for a status of type 13, with message kind 0.
  virtual void ShowDbError(const TbeStatus& rStatus);
  virtual String GetBookmarkDir();
  // The database of the address source, with a reference for the caller; null when there is
  // none and bCreate is false, or the user declines (asked when bAsk) or it cannot be made.
  // What is missing is made with bCreate: the default document, the address table.
  virtual TbeDatabase* OpenAddressSource(bool bCreate, bool bAsk);
  // Adds the two later columns to a dBase address table of the older layout, after a backup
  // copy of its file; never fails.
  virtual bool UpgradeAddressTable(const String& rConnection);
  virtual String GetAddressDatabase();
  virtual String GetAddressTable();
  // Whether the address book window is open afterwards; the flags allow its two insert items.
  virtual bool OpenAddressBook(bool bAllowInsert, bool bAllowFields);
  virtual void CloseAddressBook();
  // Opens a statement (SQL text, native or not) of the database in the framework's browser
  // frame; without a text, the table or query of that name.
  virtual void OpenSqlStatement(TbeDatabase* pDatabase, const String& rName, const String& rSql,
                                bool bNative);
  virtual void OpenSqlStatementByName(const String& rDatabaseName, const String& rName,
                                      const String& rSql, bool bNative);
  virtual void SearchAddress(const String& rText, uint16_t nArgument);
  virtual void NewAddress(const String& rText, uint16_t nArgument);
  // How many address book entries match the name (nField 1: a person's, whose e-mail
  // address is wanted; 2: a company's, whose home page); for exactly one, rResult takes that
  // field. rVariant: which column matched, 1 the name, 2 the company (0: none).
  virtual uint32_t LookupAddress(const String& rName, String& rResult, uint16_t nField,
                                 uint16_t& rVariant);
  // The registered file of the argument (a database name); empty when it has none.
  virtual String& GetEngineText(String& rResult, const String& rArgument);

  // ---- Non-virtual operations ----

  // The busy bracket around engine work: while the count is above 0 a wait request of the
  // engine switches the wait pointer on; the bracket's end (or a reset) switches it off once.
  void BeginBusy();
  void EndBusy();
  void ResetBusy();
  uint32_t GetBusyCount() const { return nBusyCount; }
  uint32_t GetWaitCount() const { return nWaitCount; }

  // The error dialog for a status of type 13 with the message of the kind; nothing for others.
  void ShowDbError(const TbeStatus& rStatus, uint16_t nKind);
  void AddBookmark(const String& rFile, const String& rTitle);
  // Asks for the data source's name and settings in the data source dialog; true on OK.
  bool EditDataSource(const String& rText, bool bFlag, String& rName, String& rConnection);

  // The content factory: a content object of a kind (TBX_CONTENT_*) with a reference taken
  // on the database; null for another kind or when it cannot be had.
  TbxDbObject* CreateContent(TbeDatabase* pDatabase, uint16_t nKind, const String& rName,
                             bool bShowErrors);
  TbxDbObject* OpenContent(TbeDatabase* pDatabase, uint16_t nKind, const String& rName,
                           bool bShowErrors);
  TbxDbObject* NewTable(TbeDatabase* pDatabase, const String& rName, bool bShowErrors);
  TbxDbObject* NewQuery(TbeDatabase* pDatabase, const String& rName, bool bShowErrors);
  TbxDbObject* NewForm(TbeDatabase* pDatabase, const String& rName, bool bShowErrors);
  TbxDbObject* NewReport(TbeDatabase* pDatabase, const String& rName, bool bShowErrors);

  // The browse window of a table or query object; it becomes the services' current object.
  Window* CreateBrowseWindow(Window* pParent, TbxDbObject& rObject, FrameLinkOwner* pOwner);
  TypeId GetBrowseWindowType(const TbxDbObject& rObject);
  // The tool box of the current object's browse window when the object is a table or query;
  // the current object is let go either way.
  ToolBox* TakeBrowseToolBox(TbxDbObject& rObject);

  // Stores a new address source (nothing when it is the same); an open address book follows
  // it, or closes when it cannot.
  void SetAddressSource(const String& rDatabase, const String& rTable);
  // Tell the application's listeners that a database went or got another name.
  void BroadcastDatabaseRemoved(const String& rName);
  void BroadcastDatabaseRenamed(const String& rName);
  // Opens the URL in the framework's "_browser" frame.
  void OpenUrl(const String& rUrl);

  TbeEnvironment* GetEnvironment() const { return pEnvironment.get(); }
  TbxServices* GetServices() const { return pServices.get(); }
  AddressBook* GetAddressBook() const { return pAddressBook; }
  // The address book window closed itself; the module no longer holds it.
  void ForgetAddressBook(const AddressBook* pBook) {
    if (pAddressBook == pBook) pAddressBook = nullptr;
  }

  // What the layers above the core give the module (null: nothing); kept, not owned.
  void SetViewLayer(const TbxViewLayer* pLayer) { pViewLayer = pLayer; }
  TbxParameterPrompt* GetParameterPrompt() const;
  TbxQueryViewAccess* GetQueryViewAccess() const;
  TbxBrowseWindowFactory* GetBrowseWindowFactory() const;
  TbxQueryDesignAccess* GetQueryDesignAccess() const;

  // The engine's callbacks, with the module as their object.
  static int32_t PromptText(void* pModule, void* pText);
  static int32_t OnBusyStart(void* pModule, void* pArgument);
  static int32_t OnWait(void* pModule, void* pArgument);
  static int32_t OnBusyEnd(void* pModule, void* pArgument);

 private:
  // A new form or report object; null (1027 shown when asked) when the name is taken.
  TbxDbObject* NewDocument(TbeDatabase* pDatabase, uint16_t nKind, const String& rName,
                           bool bShowErrors);
  // A new table or query object; null (1027 shown when asked) when the name is taken.
  TbxDbObject* NewDataObject(TbeDatabase* pDatabase, uint16_t nKind, const String& rName,
                             bool bShowErrors);
  // An engine request on the file of a database with a text argument; the failure shown with
  // the kind when asked.
  using FileRequest = bool (TbeEnvironment::*)(const std::string&, const std::string&);
  bool RunFileRequest(const String& rNameOrFile, const String& rArgument, bool bShowErrors,
                      uint16_t nKind, FileRequest pRequest);
  // The database file of a name or file; empty when a name is unknown.
  String ResolveFile(const String& rNameOrFile);
  // Shows the engine's failure: the error dialog with the kind for type 13, else box 15608.
  void ShowEngineFailure(const TbeStatus& rStatus, uint16_t nKind);
  // The box of a module resource on the application's main window.
  void ShowErrorBox(uint16_t nId, const String& rArgument = String());
  // The environment's status, or an error of its own when there is no environment.
  const TbeStatus& EngineStatus() const;

  // Makes the default address database document and registers it; null (box 15614 shown)
  // when it cannot.
  TbeDatabase* CreateAddressDatabase();
  // Query box 15608: true when the user agrees to create the address source.
  bool AskCreateAddressSource();

  AddressBook* pAddressBook = nullptr;
  // While the address source is opened: its key changes reopen no address book.
  bool bOpeningAddressSource = false;
  std::unique_ptr<TbxServices> pServices;
  std::unique_ptr<TbeEnvironment> pEnvironment;
  uint32_t nBusyCount = 0;
  uint32_t nWaitCount = 0;
  const TbxViewLayer* pViewLayer = nullptr;
};
