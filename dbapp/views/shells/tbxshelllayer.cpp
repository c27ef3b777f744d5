#include "views/shells/tbxshelllayer.h"

#include "core/tbxviewlayer.h"
#include "views/shells/tbxquerybrowseviewsh.h"
#include "views/shells/tbxquerydesignviewsh.h"
#include "views/shells/tbxquerytxtviewsh.h"
#include "views/shells/tbxqueryviewshaccess.h"
#include "views/shells/tbxtablebrowseviewsh.h"
#include "views/shells/tbxtabledesignviewsh.h"
#include "views/shells/tbxtableidxviewsh.h"

namespace {

TbxQueryViewShAccess aQueryViews;

// The query views' in the order of their view ids 12229, 12228, 12220, then the table views'
// in the order 12235, 12236, 12237.
const TbxRegisterFunc aFactories[] = {
    &TbxQueryTxtViewSh::RegisterFactory,
    &TbxQueryDesignViewSh::RegisterFactory,
    &TbxQueryBrowseViewSh::RegisterFactory,
    &TbxTableBrowseViewSh::RegisterFactory,
    &TbxTableDesignViewSh::RegisterFactory,
    &TbxTableIdxViewSh::RegisterFactory,
};
// In the order of the interface ids: 361, 362, 363, then 365, 366, 367.
const TbxRegisterFunc aInterfaces[] = {
    &TbxQueryTxtViewSh::RegisterInterface,
    &TbxQueryDesignViewSh::RegisterInterface,
    &TbxQueryBrowseViewSh::RegisterInterface,
    &TbxTableDesignViewSh::RegisterInterface,
    &TbxTableBrowseViewSh::RegisterInterface,
    &TbxTableIdxViewSh::RegisterInterface,
};

}  // namespace

const TbxViewLayer& GetTbxShellLayer() {
  static const TbxViewLayer aLayer{aFactories, aInterfaces, nullptr, &aQueryViews, nullptr,
                                   nullptr};
  return aLayer;
}
