#include "views/shells/tbxshelllayer.h"

#include "core/tbxviewlayer.h"
#include "views/shells/tbxquerybrowseviewsh.h"
#include "views/shells/tbxquerydesignviewsh.h"
#include "views/shells/tbxquerytxtviewsh.h"
#include "views/shells/tbxqueryviewshaccess.h"

namespace {

TbxQueryViewShAccess aQueryViews;

// In the order of the view ids: 12229, 12228, 12220, then the table views'.
const TbxRegisterFunc aFactories[] = {
    &TbxQueryTxtViewSh::RegisterFactory,
    &TbxQueryDesignViewSh::RegisterFactory,
    &TbxQueryBrowseViewSh::RegisterFactory,
};
// In the order of the interface ids: 361, 362, 363, then the table views'.
const TbxRegisterFunc aInterfaces[] = {
    &TbxQueryTxtViewSh::RegisterInterface,
    &TbxQueryDesignViewSh::RegisterInterface,
    &TbxQueryBrowseViewSh::RegisterInterface,
};

}  // namespace

const TbxViewLayer& GetTbxShellLayer() {
  static const TbxViewLayer aLayer{aFactories, aInterfaces, nullptr, &aQueryViews, nullptr,
                                   nullptr};
  return aLayer;
}
