// TbxFormObject: a form of a database, shown as a temporary frameset whose upper frame holds
// the form's layout document and whose lower frame the navigation document of the
// installation. The frameset's sources are file URLs, escaped for an attribute value.
#pragma once

#include "core/tbxdocumentobject.h"

class TbxFormObject final : public TbxDocumentObject {
 public:
  TbxFormObject(TbeDatabase* pNewDatabase, const String& rNewName, bool bNewNew,
                bool bNewShowErrors);
  static TypeId StaticType();
  bool IsA(TypeId aType) const override;
  // Opens a frameset: the layout above, the navigation document below.
  [[nodiscard]] bool Show(bool bReadOnly,
                          std::initializer_list<const PoolItem*> aItems = {}) override;
  // The frameset's text for the layout and navigation files (DOS paths).
  static String MakeFrameset(const String& rLayout, const String& rNavigation, bool bReadOnly);
  // The navigation document: "wizard\travel.pmw" in the configured path of key 30.
  static String GetNavigationFile();

 private:
  ~TbxFormObject() override;
};
