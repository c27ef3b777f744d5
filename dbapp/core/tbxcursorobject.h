// TbxCursorObject: a content object whose rows come from an engine cursor: an SQL statement
// (kind 0), native SQL handed to the data source unparsed (kind 1), or a table opened by name
// (kind 2, which becomes kind 0 with the SELECT the engine made for it once prepared).
//
// Opening asks the values of the statement's parameters through the module's parameter
// prompt; Cancel ends the opening with false and no error. Without bEditable the cursor is
// asked for read-only.
#pragma once

#include <cstdint>
#include <memory>

#include "core/tbxdbobject.h"

class TbeCursor;

constexpr uint16_t TBX_STATEMENT_SQL = 0;
constexpr uint16_t TBX_STATEMENT_NATIVE = 1;
constexpr uint16_t TBX_STATEMENT_TABLE = 2;

class TbxCursorObject : public TbxDbObject {
 public:
  TbxCursorObject(TbeDatabase* pNewDatabase, const String& rStatement, uint16_t nNewKind,
                  const String& rNewName, bool bNewShowErrors);

  static TypeId StaticType();
  bool IsA(TypeId aType) const override;

  bool IsOpen() const override;
  [[nodiscard]] bool Open() override;
  void Close() override;
  [[nodiscard]] bool Rename(const String& rNewName) override;
  bool IsModified() const override { return false; }
  [[nodiscard]] bool Delete() override { return true; }

  // Closes, then takes the text and the kind; the next Open prepares it.
  virtual void SetStatement(const String& rStatement, uint16_t nNewKind);
  [[nodiscard]] virtual bool Prepare();
  virtual bool IsPrepared() const;
  virtual bool IsUpdatable() const = 0;
  virtual bool IsTableEditedElsewhere() = 0;

  // 0 when not open or when the engine's count is negative.
  virtual uint32_t GetRecordCount();

  TbeCursor* GetCursor() const { return pCursor.get(); }
  const String& GetStatement() const { return aStatement; }
  uint16_t GetKind() const { return nKind; }
  bool IsEditableMode() const { return bEditable; }
  // Takes effect when the next cursor is made.
  void SetEditableMode(bool bNew) { bEditable = bNew; }
  // Whether the rows may be edited at all (a read-only showing may not); IsUpdatable answers
  // false without it.
  bool IsMarkedUpdatable() const { return bMarkedUpdatable; }
  void MarkUpdatable(bool bNew) { bMarkedUpdatable = bNew; }
  uint16_t GetCacheSize() const { return nCacheSize; }
  void SetCacheSize(uint16_t nNew) { nCacheSize = nNew; }

 protected:
  ~TbxCursorObject() override;
  // Makes the engine cursor for the kind; false (with the error shown) when there is none.
  bool CreateCursor();
  // Asks each parameter's value; false when the user cancelled.
  bool AskParameters();

  uint16_t nCacheSize = 100;
  bool bEditable = false;
  bool bMarkedUpdatable = true;
  std::unique_ptr<TbeCursor> pCursor;
  String aStatement;
  uint16_t nKind;
};
