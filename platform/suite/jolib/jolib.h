// The suite's compound-object library: the one header its callers include.
//
//   JoStorage        storages of compound files, and the read-only view of database documents
//   JoStream         their streams, as streams of the utility library
//   JoDocumentInfo   the summary information of a storage: the document's title
//   JoObject         the compound-object base with its class factory and cast queries
//   JoFactory        class factories: creation, class name and id, attachment, registry
//   JoPersist        the persistence base of documents in storages
//   CountedRef       (the utility library's) the holder of a reference to storages, streams
//                    and compound objects
//
// Everything runs on the machine of the platform: file names are its DOS paths.
#pragma once

#include "jodocumentinfo.h"
#include "jofactory.h"
#include "jomode.h"
#include "joobject.h"
#include "jopersist.h"
#include "kutils/countedobject.h"
#include "jostorage.h"
#include "jostream.h"
