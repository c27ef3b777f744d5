// TbxDbObject: the base of the database module's content objects (tables, queries, statements,
// forms and reports of a database), shared by reference count: a new object is not referenced
// yet, and releasing it then ends it. The module's services and documents hand these objects
// to each other and hold them by reference; the kinds of content derive from this class.
//
// An object keeps a reference to the engine's database it belongs to and an error record of
// its own, where every failing engine call leaves its status. Each public operation starts by
// setting the record back to "no error" (ResetError) and reports success when it is still so
// at its end; with bShowErrors a failure is shown at once (ShowError).
//
// An object whose error record could not be made is unusable (IsUsable false): the content
// factory releases it without handing it out.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>

#include "core/tbxerrorrecord.h"
#include "foundation/typedobject.h"
#include "kutils/countedobject.h"
#include "kutils/string.h"

class PoolItem;
class TbeConnection;
class TbeDatabase;
class TbeStatus;
class TbxModule;

// The marks of the content URLs, before the object's name.
constexpr const char* TBX_MARK_TABLE = "Table:";
constexpr const char* TBX_MARK_QUERY = "Query:";
constexpr const char* TBX_MARK_FORM = "Form:";
constexpr const char* TBX_MARK_REPORT = "Report:";
constexpr const char* TBX_MARK_STATEMENT = "Statement:";

class TbxDbObject : public CountedObject, public TypedObject {
 public:
  // Takes a reference on the database (which may be null) and makes the error record.
  TbxDbObject(TbeDatabase* pNewDatabase, const String& rNewName, bool bNewShowErrors);
  // A copy shares the database (with a reference of its own), the name and the flag, and has
  // an error record of its own.
  TbxDbObject(const TbxDbObject& r);
  TbxDbObject& operator=(const TbxDbObject& r);

  static TypeId StaticType();
  bool IsA(TypeId aType) const override;

  virtual bool IsOpen() const = 0;
  [[nodiscard]] virtual bool Open() = 0;
  virtual void Close() = 0;
  [[nodiscard]] virtual bool Rename(const String& rNewName) = 0;
  virtual bool IsModified() const = 0;
  [[nodiscard]] virtual bool Save() = 0;
  [[nodiscard]] virtual bool Delete() = 0;
  // The text of the object's content URL ("private:explorer/database/" + the database's name,
  // "#" and the object's mark); each kind of content knows its own, the base none.
  virtual String GetURL() const;
  // Opens the object's window through the framework, read-only or not, with the caller's
  // request items (view, frame, target) as well; the kinds that have a window override it,
  // the base opens nothing.
  [[nodiscard]] virtual bool Show(bool bReadOnly, std::initializer_list<const PoolItem*> aItems = {});
  // Whether a window shows the object's document now (a form or report); the base never.
  virtual bool IsBusy() const;
  // Whether the object is in its database already (a new table, query, form or report is not
  // until it is first saved); the base is.
  virtual bool IsStored() const;
  // Whether the object's statement goes to the data source unparsed; the base has none.
  virtual bool IsNativeSql() const;

  bool IsUsable() const { return pError != nullptr; }
  TbeDatabase* GetDatabase() const { return pDatabase; }
  // The engine connection of the database; null without a database.
  TbeConnection* GetConnection() const;
  const String& GetName() const { return aName; }
  bool IsShowErrors() const { return bShowErrors; }
  void SetShowErrors(bool bNew) { bShowErrors = bNew; }

  // The error record; null when it could not be made.
  TbxErrorRecord* GetError() const { return pError.get(); }
  // The record's state back to 20 (no error).
  void ResetError();
  // The record's state is 20 or 21 (also true without a record: nothing failed there).
  bool IsSuccess() const;
  // Fills the record with state 23, the engine object's status and the message of the kind.
  void SetError(const TbeStatus& rStatus, uint16_t nKind);
  // With bShowErrors and an error waiting (state 23), the module's error dialog on the main
  // window shows the record.
  void ShowError();

  // The module's busy bracket (nothing without a module in slot 23).
  static void BeginBusy();
  static void EndBusy();
  static void ResetBusy();

 protected:
  ~TbxDbObject() override;
  // The content URL with the mark prefix and the object's name.
  String MakeUrl(const char* pMarkPrefix) const;
  // The common failure path: SetError, ResetBusy, ShowError.
  void Fail(const TbeStatus& rStatus, uint16_t nKind);

  TbeDatabase* pDatabase = nullptr;
  std::unique_ptr<TbxErrorRecord> pError;
  String aName;
  bool bShowErrors = false;

 private:
  void SetDatabase(TbeDatabase* pNewDatabase);
};
