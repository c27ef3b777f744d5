// The design both the entry and its seed writer make first thing in their process: two table
// windows, A and B, with the same fields, so that their references are the same in both.
#pragma once

#include "tbelib.h"
#include "views/querydesign/headlessquerydesign.h"

class DragBlockDesign : public HeadlessQueryDesign {
 public:
  static DragBlockDesign& Get() {
    static DragBlockDesign aDesign;
    return aDesign;
  }

 protected:
  QueryTableModel::FieldSource LoadFields(QueryTableModel& rTable) override {
    rTable.SetFields({{"*", 0}, {"ID", TBE_TYPE_INTEGER}, {"NAME", TBE_TYPE_VARCHAR}});
    return QueryTableModel::FieldSource::Loaded;
  }

 private:
  DragBlockDesign() : HeadlessQueryDesign(nullptr) {
    AddTable("", "A", "");
    AddTable("", "B", "");
  }
};
