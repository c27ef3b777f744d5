// TbxQueryDocSh: the document of one open query. It binds to the query object the services
// offer when its first view attaches (Init), keeps the query's SQL text and native flag as its
// content with up to 20 undo steps, parses a text that is not native with the engine and keeps
// it in the engine's form together with its parse tree and the tree's analysis, keeps its
// views (SQL text, design, browse; reached through TbxQueryViewAccess) in step, stores the
// text into the database on save, runs it, and follows the hints about its database and query.
//
// A text takes the place of the old one only once it is accepted (native, or parsed): a text
// with a syntax error shows the parser's status in the module's error dialog (kind 3) and
// leaves text, flag and tree as they were; only an accepted change is an undo step, which
// marks the document modified. A save stores the text, clears the undo steps and tells the
// application (TbxQueryChangedHint, and the string hint 5002 "database;query" for a new
// query).
#pragma once

#include <cstdint>
#include <memory>

#include "core/tbxcontentdocsh.h"
#include "kotlib/undomanager.h"
#include "kutils/string.h"
#include "tbeparsenode.h"

class DocumentFactory;
class Shell;
class TbeConnection;
class TbxQueryObject;
class TbxQueryViewAccess;
class TbxSqlIterator;

// The slots of the query document beside those of its table (5505 save, 5700 redo, 5701
// undo, 12229 reload from the query, 12233 "database TAB query").
constexpr uint16_t TBX_SLOT_QUERY_CHANGED = 12230;  // the statement changed: views ask again
constexpr uint16_t TBX_SLOT_ADD_TABLES = 12232;     // the design view adds tables
constexpr uint16_t TBX_SLOT_RELOAD = 12229;
constexpr uint16_t TBX_SLOT_QUERY_NAME = 12233;
constexpr uint16_t TBX_SLOT_REDO = 5700;
constexpr uint16_t TBX_SLOT_UNDO = 5701;
// The undo steps a query document keeps.
constexpr uint16_t TBX_UNDO_LEVELS = 20;

class TbxQueryDocSh final : public TbxContentDocSh {
 public:
  explicit TbxQueryDocSh(uint16_t nMode);

  static TypeId StaticType();
  bool IsA(TypeId aType) const override;

  // Where the module keeps the "Query" document factory; null without a module.
  static DocumentFactory** Factory();

  // Binds to the offered query; true when bound.
  bool Init();
  bool IsBound() const { return pQuery != nullptr; }
  TbxQueryObject* GetQuery() const { return pQuery; }
  // The engine connection of the query's database; null while unbound.
  TbeConnection* GetConnection() const;

  const String& GetStatement() const { return aStatement; }
  bool IsNative() const { return bNative; }
  const TbeParseNode* GetParseTree() const { return pParseTree.get(); }
  const TbxSqlIterator* GetIterator() const { return pIterator.get(); }
  // The document's undo steps (also handed to the framework once bound).
  UndoManager& GetOwnUndoManager() { return aUndoManager; }

  // The new content; false (nothing changed) when a text to parse has an error. With
  // bWithUndo an accepted change is an undo step.
  bool SetStatement(const String& rText, bool bNewNative, bool bWithUndo);
  // The native flag; a text that is parsed now and has an error leaves no tree.
  void SetNative(bool bFlag);
  void ToggleNative();
  // Parses the text into the engine's form; false (error shown) on a syntax error.
  bool ParseStatement(const String& rText);
  // Takes the text of the current query view over when the view changed it; bWithSync gives
  // the SQL text view the engine's form back. False when the text has an error.
  bool UpdateFromView(bool bWithSync);
  bool UpdateFromTextView() { return UpdateFromView(false); }
  // The view shell of the first frame when it is a query view; null otherwise.
  Shell* GetQueryView() const;
  // Records the document's current statement as one undo step (a view's first change to it).
  void RecordStatementUndo() { RecordStatementStep(aStatement, bNative, GetCurrentViewId()); }
  // Gives the query view (when there is one) the document's text.
  void ShowInView();
  // The current query view's text; the document's own without a view (an undo step that
  // kept nothing would lose the text on redo).
  String GetViewStatement() const;

  // Runs the statement in the framework's browser frame.
  void Execute();
  // Stores the text into the query; true when nothing was to be stored.
  bool Save() override;
  // A changed query is offered for storing when it closes (yes stores it, a new one under its
  // name; cancel keeps it open); nothing is asked without a user interface.
  bool PrepareClose(bool bUI = true) override;

  void ExecuteSlot(Request& rRequest) override;
  void GetSlotState(ItemSet& rState) override;
  void Notify(Broadcaster& rBroadcaster, const Hint& rHint) override;

 private:
  ~TbxQueryDocSh() override;
  // The tree and its analysis go.
  void DropTree();
  void RecordStatementStep(const String& rOldText, bool bOldNative, uint16_t nOldView);
  void AddStep(std::unique_ptr<UndoAction> pAction);
  static void InvalidateUndoSlots();
  static TbxQueryViewAccess* ViewAccess();

  String aStatement;
  bool bNative = false;
  UndoManager aUndoManager{TBX_UNDO_LEVELS};
  TbxQueryObject* pQuery = nullptr;
  TbeParseNode::Ptr pParseTree;
  std::unique_ptr<TbxSqlIterator> pIterator;
};
