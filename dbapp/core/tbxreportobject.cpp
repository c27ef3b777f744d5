/*
 * Shows a report by copying it to a temporary file, listing that file with AddTempFile and
 * dispatching it under its file name, all within one busy scope.
 */
#include "core/tbxreportobject.h"

#include "core/tbxbusyscope.h"
#include "core/tbxmodule.h"

namespace {
const char cReportObject = 0;
}  // namespace

TbxReportObject::TbxReportObject(TbeDatabase* pNewDatabase, const String& rNewName, bool bNewNew,
                                 bool bNewShowErrors)
    : TbxDocumentObject(pNewDatabase, rNewName, bNewNew, bNewShowErrors, TBX_CONTENT_REPORT) {}

TbxReportObject::~TbxReportObject() = default;

TypeId TbxReportObject::StaticType() { return &cReportObject; }

bool TbxReportObject::IsA(TypeId aType) const {
  return aType == StaticType() || TbxDocumentObject::IsA(aType);
}

bool TbxReportObject::Show(bool bReadOnly, std::initializer_list<const PoolItem*> aItems) {
  ResetError();
  TbxBusyScope aBusy;
  const String aFile = CopyToTempFile();
  // Without a copy there is nothing to show, and the call ends before a file is listed or
  // dispatched.
  if (aFile.IsEmpty()) return false;
  AddTempFile(aFile);
  Dispatch(aFile, bReadOnly, aItems);
  (void)CloseStorage(false);
  // Reports the error state left by the whole call, since the dispatch returns nothing that is
  // looked at here.
  return IsSuccess();
}
