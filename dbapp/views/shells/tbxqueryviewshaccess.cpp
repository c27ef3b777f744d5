#include "views/shells/tbxqueryviewshaccess.h"

#include "views/shells/tbxquerytxtviewsh.h"

namespace {

TbxQueryViewSh* AsView(const Shell& r) {
  // The shell asked for its statement may make it (the design view generates it): the
  // access hands out the view itself.
  return r.IsA(TbxQueryViewSh::StaticType())
             ? static_cast<TbxQueryViewSh*>(const_cast<Shell*>(&r))
             : nullptr;
}

}  // namespace

bool TbxQueryViewShAccess::IsQueryView(const Shell& rView) const { return AsView(rView) != nullptr; }

bool TbxQueryViewShAccess::IsTextView(const Shell& rView) const {
  return rView.IsA(TbxQueryTxtViewSh::StaticType());
}

String TbxQueryViewShAccess::GetStatement(const Shell& rView) const {
  TbxQueryViewSh* p = AsView(rView);
  return p ? p->GetStatement() : String();
}

void TbxQueryViewShAccess::SetStatement(Shell& rView, const String& rText) {
  if (TbxQueryViewSh* p = AsView(rView)) p->SetStatement(rText);
}

bool TbxQueryViewShAccess::IsModified(const Shell& rView) const {
  const TbxQueryViewSh* p = AsView(rView);
  return p && p->IsModified();
}

void TbxQueryViewShAccess::SetModified(Shell& rView, bool bModified) {
  if (TbxQueryViewSh* p = AsView(rView)) p->SetModified(bModified);
}
