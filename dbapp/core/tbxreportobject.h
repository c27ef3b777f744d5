// TbxReportObject: a report of a database, shown as its own temporary copy.
#pragma once

#include "core/tbxdocumentobject.h"

class TbxReportObject final : public TbxDocumentObject {
 public:
  TbxReportObject(TbeDatabase* pNewDatabase, const String& rNewName, bool bNewNew,
                  bool bNewShowErrors);
  static TypeId StaticType();
  bool IsA(TypeId aType) const override;
  [[nodiscard]] bool Show(bool bReadOnly,
                          std::initializer_list<const PoolItem*> aItems = {}) override;

 private:
  ~TbxReportObject() override;
};
