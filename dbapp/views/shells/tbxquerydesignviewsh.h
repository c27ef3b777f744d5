// TbxQueryDesignViewSh: the graphical design view of a query document (view 12228, interface
// 362): the query design window, loaded from the document's statement. It keeps the statement
// it was last loaded from or generated, so that being given that statement again reloads
// nothing; a design changed since then gives a new statement when asked. Its slots: 12221
// empties the statement (one undo step) and the design, 12231 runs the query (not while the
// design has no table), 12232 opens the add-table dialog.
//
// It is the design window's document: the connection, parse tree and native flag of its query
// document, and the hand-over of the SQL text view's statement.
#pragma once

#include <cstdint>
#include <memory>

#include "views/querydesign/querydesigndocument.h"
#include "views/shells/tbxqueryviewsh.h"

class QueryDesignWindow;
struct SlotRecord;

constexpr uint16_t TBX_SLOT_CLEAR_SQL = 12221;
constexpr uint16_t TBX_SLOT_ADD_TABLE = 12232;

class TbxQueryDesignViewSh final : public TbxQueryViewSh, public QueryDesignDocument {
 public:
  explicit TbxQueryDesignViewSh(ViewFrame& rOnFrame);
  ~TbxQueryDesignViewSh() override;

  static TypeId StaticType();
  bool IsA(TypeId aType) const override;

  void SetStatement(const String& rText) override;
  String GetStatement() override;
  void Execute(Request& rRequest) override;
  void GetState(ItemSet& rState) override;
  ViewShell* CreateAnother(ViewFrame& rOtherFrame) override;
  void InnerResizePixel(const Point& rPos, const Size& rSize) override;
  void OuterResizePixel(const Point& rPos, const Size& rSize) override;

  // ---- QueryDesignDocument ----
  TbeConnection* GetConnection() const override;
  const TbeParseNode* GetParseTree() const override;
  bool IsNativeSql() const override;
  String GetDatabaseFile() const override;
  bool UpdateFromTextView() override;

  QueryDesignWindow* GetDesignWindow() const { return pDesign.get(); }
  const String& GetLastStatement() const { return aLastStatement; }
  bool IsReloadPending() const { return bReloadPending; }

  static void RegisterInterface();
  static void RegisterFactory();
  static const SlotRecord* GetSlots();
  static uint16_t GetSlotCount();

 private:
  void Reload();

  std::unique_ptr<QueryDesignWindow> pDesign;
  String aLastStatement;
  bool bReloadPending = false;
};
