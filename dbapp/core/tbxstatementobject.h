// TbxStatementObject: the SQL statement a browse grid shows: a cursor object that also
// parses its statement and keeps the analysis of it (for sorting and filtering by rewriting
// it), knows the table or query object it was made for, and answers whether another open
// statement edits the same table.
//
// Statements ask each other through the broadcaster of the module's services object, which
// each listens to from its construction to its destruction.
//
// A statement from a link (a statement URL the module did not make itself) may only read:
// with SetSelectOnly, anything but a SELECT is refused before the engine sees it, the native
// text too (it must parse as a SELECT).
#pragma once

#include <cstdint>

#include "core/tbxcursorobject.h"
#include "core/tbxsqliterator.h"
#include "kotlib/listener.h"
#include "tbeparsenode.h"

class TbeValue;

class TbxStatementObject : public TbxCursorObject, public Listener {
 public:
  // With the owner's database and name (for kind 2 the text); holds a reference to the owner.
  TbxStatementObject(TbxDbObject& rOwner, const String& rStatement, uint16_t nNewKind,
                     bool bNewShowErrors);
  // A statement of its own, without an owner.
  TbxStatementObject(TbeDatabase* pNewDatabase, const String& rStatement, uint16_t nNewKind,
                     const String& rNewName, bool bNewShowErrors);

  static TypeId StaticType();
  bool IsA(TypeId aType) const override;

  void Close() override;
  bool IsModified() const override;
  [[nodiscard]] bool Save() override { return true; }
  [[nodiscard]] bool Delete() override { return true; }
  [[nodiscard]] bool Prepare() override;
  bool IsPrepared() const override;
  bool IsUpdatable() const override;
  bool IsTableEditedElsewhere() override;

  // The statement again with its text and native flag; the next Open runs it anew.
  void Requery();
  void SetBrowseLink(void* pNewBrowse) { pBrowse = pNewBrowse; }
  void ClearBrowseLink(void* pOldBrowse) {
    if (pBrowse == pOldBrowse) pBrowse = nullptr;
  }
  void* GetBrowseLink() const { return pBrowse; }
  // In edit mode with an open cursor the engine can edit.
  bool IsEditable() const;
  void SetSelectOnly(bool bNew) { bSelectOnly = bNew; }
  bool IsSelectOnly() const { return bSelectOnly; }

  const TbeParseNode* GetTree() const { return pTree.get(); }
  TbxSqlIterator& GetIterator() { return aIterator; }
  const TbxSqlIterator& GetIterator() const { return aIterator; }
  TbxDbObject* GetOwner() const { return pOwner; }

  // ---- Rewrites (tbxstatementobject_rewrite.cpp) ----
  // Each takes the new text with kind 0. A plain one-table SELECT is written anew from the
  // analysis' pieces; any other statement keeps its tree (DISTINCT, GROUP BY, joins, unions,
  // expressions) and only its own WHERE or ORDER BY clause is replaced. False when nothing
  // changed (no analysis, a text that does not parse, a clause the statement cannot take).

  // (Virtual, so that a program that loads the module reaches them.)

  // Removes the filter and the order of a one-table statement.
  virtual bool BuildSelect();
  // Orders by the column alone (nothing unless bDo).
  virtual bool SortByColumn(const String& rColumn, bool bDescending, bool bDo = true);
  // Adds "column = value" (IS NULL for a null value) to the filter, the old one in
  // parentheses.
  virtual bool BuildFilteredSelect(const String& rColumn, const TbeValue* pValue);
  // A filter (" WHERE ..." or empty) and an order (" ORDER BY ..." or empty) of the dialogs.
  virtual bool SetFilter(const String& rWhere);
  virtual bool SetOrder(const String& rOrder);

  // Answers another statement's TbxTableInUseHint.
  void Notify(Broadcaster& rBroadcaster, const Hint& rHint) override;

 protected:
  ~TbxStatementObject() override;

 private:
  void Register();
  // The parse of the text into pTree; false (with the error shown) when it does not parse or
  // is refused.
  bool Parse();
  // The new text: from the pieces for a plain one-table SELECT, else the tree with its own
  // WHERE (when bWhere) and ORDER BY clause replaced by those of a small statement.
  bool Rewrite(bool bWhere, const String& rWhere, bool bOrder, const String& rOrder);
  bool IsPlainSelect() const;

  void* pBrowse = nullptr;
  TbeParseNode::Ptr pTree;
  TbxSqlIterator aIterator;
  TbxDbObject* pOwner = nullptr;
  bool bSelectOnly = false;
};
