/*
 * Lists the register functions of the table views in two constant arrays, handed out as spans.
 * Nothing is registered until a caller runs the listed functions.
 */
#include "views/shells/tbxtableviews.h"

#include "views/shells/tbxtablebrowseviewsh.h"
#include "views/shells/tbxtabledesignviewsh.h"
#include "views/shells/tbxtableidxviewsh.h"

namespace {

const TbxRegisterFunc aFactories[] = {&TbxTableBrowseViewSh::RegisterFactory,
                                      &TbxTableDesignViewSh::RegisterFactory,
                                      &TbxTableIdxViewSh::RegisterFactory};
// The order follows the interface ids 365, 366, 367, so the design view leads here, not the browse
// view.
const TbxRegisterFunc aInterfaces[] = {&TbxTableDesignViewSh::RegisterInterface,
                                       &TbxTableBrowseViewSh::RegisterInterface,
                                       &TbxTableIdxViewSh::RegisterInterface};

}  // namespace

std::span<const TbxRegisterFunc> TbxTableViews::GetViewFactories() { return aFactories; }

std::span<const TbxRegisterFunc> TbxTableViews::GetViewInterfaces() { return aInterfaces; }
