// TbxServices: the database module's services, owned by the module object: the table of
// virtual operations through which the suite's other modules reach the module without knowing
// its own table, and what the parts of the module share:
// - the content object offered to the next query or table document that is made, and the
//   content object of the browse window made last, each held with a reference;
// - the temporary files that forms and reports are shown from: a file is deleted when the
//   framework reports that its document is closing (event 5004), and the files still listed
//   when the services end are deleted then (they are the module's own copies);
// - the number formatter of the application's language and the font list of the main window,
//   with the items 10086 and 10022 that hand them to the column format pages.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/typedobject.h"
#include "kotlib/broadcaster.h"
#include "kotlib/listener.h"
#include "kutils/string.h"
#include "kutils/url.h"

class FontList;
class FontListItem;
class FrameLinkOwner;
class Hint;
class NumberFormatter;
class NumberInfoItem;
class TbeDatabase;
class TbxDbObject;
class TbxModule;
class TbxStatementObject;
struct TbxStatementForm;
class ToolBox;
class Window;

// A field of a new table, as the office module's macros give it.
struct TbxNewField {
  String aName;
  uint16_t nType = 0;  // the field type (FieldType)
  uint32_t nSize = 0;  // a text's length, a number's subtype
  bool bRequired = false;
};

class TbxServices : public Listener {
 public:
  explicit TbxServices(TbxModule& rModule);
  ~TbxServices() override;

  // Acts on the framework's event 5004 of a document shown from a listed temporary file.
  void Notify(Broadcaster& rBroadcaster, const Hint& rHint) override;
  // Offers the object to the next document made, unless one is offered already.
  virtual void OfferObject(TbxDbObject* pObject);
  virtual void BroadcastDatabaseRemoved(const String& rName);
  virtual void BroadcastDatabaseRenamed(const String& rName);
  virtual bool EditDataSource(const String& rText, bool bFlag, String& rName, String& rConnection);
  virtual void AddBookmark(const String& rFile, const String& rTitle);
  virtual TbxDbObject* OpenContent(TbeDatabase* pDatabase, uint16_t nKind, const String& rName,
                                   bool bShowErrors);
  virtual TbxDbObject* CreateContent(TbeDatabase* pDatabase, uint16_t nKind, const String& rName,
                                     bool bShowErrors);
  virtual TbxDbObject* NewTable(TbeDatabase* pDatabase, const String& rName, bool bShowErrors);
  virtual TbxDbObject* NewQuery(TbeDatabase* pDatabase, const String& rName, bool bShowErrors);
  virtual TbxDbObject* NewForm(TbeDatabase* pDatabase, const String& rName, bool bShowErrors);
  virtual TbxDbObject* NewReport(TbeDatabase* pDatabase, const String& rName, bool bShowErrors);
  virtual Window* CreateBrowseWindow(Window* pParent, TbxDbObject& rObject, FrameLinkOwner* pOwner);
  virtual TypeId GetBrowseWindowType(const TbxDbObject& rObject);
  virtual ToolBox* TakeBrowseToolBox(TbxDbObject& rObject);
  virtual void SetAddressSource(const String& rDatabase, const String& rTable);
  // A statement object of its own on the database (kind TBX_STATEMENT_*), not referenced yet;
  // null when memory is short.
  virtual TbxStatementObject* CreateStatement(TbeDatabase* pDatabase, const String& rSql,
                                              uint16_t nKind, bool bShowErrors);
  // The statement object of a statement form that came with a link: it may only read (see
  // TbxStatementObject::SetSelectOnly) unless the module itself opened that text.
  virtual TbxStatementObject* CreateFormStatement(TbeDatabase* pDatabase,
                                                  const TbxStatementForm& rForm,
                                                  bool bShowErrors);
  virtual void BeginBusy();
  virtual void ResetBusy();
  virtual void EndBusy();
  // What the office module asks of content objects whose own operations it cannot call (it
  // loads the module and never links it): a new table object made with these fields, a new
  // query object given its statement; each false (with the object's error set) on failure.
  [[nodiscard]] virtual bool CreateTableFields(TbxDbObject& rTable,
                                               const std::vector<TbxNewField>& rFields);
  [[nodiscard]] virtual bool SetQueryDefinition(TbxDbObject& rQuery, const String& rSql,
                                                bool bNative);
  // The statement read into a query design without windows and written again, as a report for
  // the user (TbxQueryDesignAccess); false, with the reason in the report, when it cannot be.
  virtual bool DescribeQueryDesign(TbeDatabase* pDatabase, const String& rSql,
                                   std::string& rReport);

  TbxDbObject* GetOfferedObject() const { return pOfferedObject; }
  // Drops the offered object's reference (the last one ends it); none is offered then.
  void ReleaseOfferedObject();
  // The content object of the browse window made last (the current object); setting one
  // holds a reference to it and drops the one of the object before (null: none).
  TbxDbObject* GetBrowsedObject() const { return pCurrentObject; }
  void SetBrowsedObject(TbxDbObject* pObject);

  // The module's own broadcaster: its statements ask each other through it whether one of
  // them edits a table.
  Broadcaster& GetBroadcaster() { return aBroadcaster; }

  // The statement texts the module itself opens through a statement URL: each may be taken
  // once by the statement object made from that URL (the texts from any other link are
  // refused unless they only read).
  void AddOwnStatement(const String& rSql);
  // Whether the text was added and not taken yet; taking it removes it.
  bool TakeOwnStatement(const String& rSql);

  // Lists a temporary file (a DOS path) of a form or report shown now.
  void AddTempFile(const String& rFile);
  const std::vector<Url>& GetTempFiles() const { return aTempFiles; }

  // Each null when it could not be made.
  NumberFormatter* GetNumberFormatter() const { return pFormatter.get(); }
  const NumberInfoItem* GetNumberInfoItem() const { return pNumberInfoItem.get(); }
  const FontListItem* GetMainWindowInfoItem() const { return pWindowInfoItem.get(); }

 private:
  TbxModule& rOwner;
  TbxDbObject* pOfferedObject = nullptr;
  TbxDbObject* pCurrentObject = nullptr;
  std::unique_ptr<FontList> pWindowObject;
  std::unique_ptr<NumberFormatter> pFormatter;
  std::unique_ptr<NumberInfoItem> pNumberInfoItem;
  std::unique_ptr<FontListItem> pWindowInfoItem;
  std::vector<Url> aTempFiles;
  std::vector<String> aOwnStatements;
  Broadcaster aBroadcaster;
};
