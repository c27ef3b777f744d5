// What the view shells' tests share: the design tests' databases, a "Table" document factory
// that opens the table URLs, with the table views registered on it as the library's start
// does (the query views' with them), and a table shown as the explorer shows it (its document in a frame of its own, with
// the view asked for), whose boxes are answered as the test says.
#pragma once

#include <memory>

#include "core/tbxtabledocsh.h"
#include "core/tbxviewlayer.h"
#include "designtest.h"
#include "kotlib/uint16item.h"
#include "tavfrm/documentfactory.h"
#include "tavfrm/documentfilter.h"
#include "tavfrm/frameworkapplication.h"
#include "tavfrm/urlopener.h"
#include "tavfrm/viewframe.h"
#include "views/shells/tbxshelllayer.h"
#include "views/shells/tbxtableviewsh.h"

namespace shelltest {

using namespace designtest;

inline DocumentShell* MakeTableDoc(uint16_t nMode) { return new TbxTableDocSh(nMode); }

inline void RegisterTableUrls(DocumentFactory& rFactory) {
  DocumentFilter* p = rFactory.AddFilter(rFactory.GetShortName(), "", 0, 0, "", "", 0, "", "");
  if (p) p->GetData(0)->SetUrlPattern("private:explorer/database/*.pmb#Table:*");
}

class ShellTest : public DesignTest {
 protected:
  void SetUp() override {
    DesignTest::SetUp();
    pTableFactory = std::make_unique<DocumentFactory>("Table");
    pTableFactory->Init("Table", 0, &MakeTableDoc, 1);
    pTableFactory->SetFilterRegistration(&RegisterTableUrls);
    pModule->pTableFactory = pTableFactory.get();
    const TbxViewLayer& rShells = GetTbxShellLayer();
    for (TbxRegisterFunc pRegister : rShells.aViewFactories) pRegister();
    for (TbxRegisterFunc pRegister : rShells.aViewInterfaces) pRegister();
  }
  void TearDown() override {
    // Frames and documents go before the factory that made them.
    while (ViewFrame* p = ViewFrame::GetFirst()) p->ForceClose();
    Pump();
    pModule->pTableFactory = nullptr;
    DesignTest::TearDown();
    pTableFactory.reset();
  }

  // The table's document shown in the view; its frame's view shell, null when none came.
  template <class View>
  View* Open(TbxTableObject& rTable, uint16_t nViewId, bool bReadOnly = false) {
    const UInt16Item aView(ITEM_VIEW_ID, nViewId);
    EXPECT_TRUE(rTable.Show(bReadOnly, {&aView}));
    Pump();
    for (ViewFrame* p = ViewFrame::GetFirst(); p; p = ViewFrame::GetNext(*p))
      if (p->GetViewShell() && p->GetViewShell()->IsA(View::StaticType()))
        return static_cast<View*>(p->GetViewShell());
    return nullptr;
  }

  std::unique_ptr<DocumentFactory> pTableFactory;
};

}  // namespace shelltest
