// TbxQueryViewShAccess: the query document's access to its view shells (TbxQueryViewSh).
#pragma once

#include "core/tbxqueryviewaccess.h"

class TbxQueryViewShAccess final : public TbxQueryViewAccess {
 public:
  bool IsQueryView(const Shell& rView) const override;
  bool IsTextView(const Shell& rView) const override;
  String GetStatement(const Shell& rView) const override;
  void SetStatement(Shell& rView, const String& rText) override;
  bool IsModified(const Shell& rView) const override;
  void SetModified(Shell& rView, bool bModified) override;
};
