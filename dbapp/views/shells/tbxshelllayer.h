// The database module's view shells as the library's start registers them: the view factories
// and the shells' interfaces in their order, and the query document's access to its views.
#pragma once

struct TbxViewLayer;

const TbxViewLayer& GetTbxShellLayer();
