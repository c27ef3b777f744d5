// The run step db-browse: a stored query of a registered database in the module's stand-alone
// browse window (the frame "_browser"), its tool box placed above the grid as a frame that takes
// the tool box shows it. Closing the view asks the window first, which may ask to store a
// changed statement.
#pragma once

#include <memory>
#include <string>

#include "app/window.h"
#include "kutils/countedobject.h"
#include "runjob.h"

class TbxDbObject;
class TbxModule;
class ToolBox;

class QueryBrowseView final : public Window, public RunCloseTest {
 public:
  // The query rQuery of the registered database rDatabase; null with the reason.
  static std::unique_ptr<QueryBrowseView> Make(Window* pOwner, TbxModule& rModule,
                                               const std::string& rDatabase,
                                               const std::string& rQuery, std::string& rWhy);
  QueryBrowseView(Window* pNewParent, CountedRef<TbxDbObject> xNewQuery);
  ~QueryBrowseView() override;

  // The tool box across the top, the grid below it.
  void Resize() override;
  void GetFocus() override;
  bool QueryClose() override;

 private:
  CountedRef<TbxDbObject> xQuery;
  std::unique_ptr<Window> pBrowse;
  ToolBox* pToolBox = nullptr;
  bool bSized = false;
};
