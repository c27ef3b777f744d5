// What the tests of the browse windows share: query and table windows whose store question,
// save question and sort and filter dialogs answer as the test says and are recorded, over
// the database "Shop" (table PEOPLE: Ann 31, Bob 25, Cy 47) with its stored query "Young",
// in the documents' fixture (query documents in frames, the module's hints recorded).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../../core/tests/tbxdocshfixture.h"
#include "app/messagedialog.h"
#include "core/tbxqueryobject.h"
#include "core/tbxstatementobject.h"
#include "core/tbxtableobject.h"
#include "core/tbxtext.h"
#include "kotlib/sharednumberlist.h"
#include "views/browse/tbxquerybrowsewindow.h"
#include "views/browse/tbxtablebrowsewindow.h"

namespace browsetest {

// The answers of the windows' questions and dialogs, and what they asked.
struct Answers {
  std::vector<std::string> aAsked;
  int16_t nStore = RET_YES;
  // The clause a dialog answers; "<cancel>" cancels it.
  std::string aClause = "<cancel>";
};
inline Answers& TheAnswers() {
  static Answers a;
  return a;
}

template <class W>
class Answering : public W {
 public:
  using W::W;
  using W::GetStatementObject;

 protected:
  bool RunCritDialog(uint16_t nSlot, String& rClause) override {
    Answers& r = TheAnswers();
    r.aAsked.push_back("dialog " + std::to_string(nSlot));
    if (r.aClause == "<cancel>") return false;
    rClause = String(r.aClause.c_str());
    return true;
  }
  int16_t AskSave() override {
    TheAnswers().aAsked.push_back("save");
    return RET_YES;
  }
};

class QueryWindow final : public Answering<TbxQueryBrowseWindow> {
 public:
  using Answering::Answering;

 protected:
  int16_t AskStore(const String& rQuery) override {
    TheAnswers().aAsked.push_back("store " + Str(rQuery));
    return TheAnswers().nStore;
  }
};

using TableWindow = Answering<TbxTableBrowseWindow>;

}  // namespace browsetest
