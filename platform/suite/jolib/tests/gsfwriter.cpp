/*
 * Writes a tree of elements into a compound file through libgsf. WriteWithGsf sets up the output
 * and the root storage, and WriteChildren goes down the tree, closing each child before it starts
 * the next. The first failure ends the walk and makes the result false.
 */
#include "gsfwriter.h"

#include <gsf/gsf.h>

namespace jotest {

namespace {

bool WriteChildren(GsfOutfile* pStorage, const std::vector<GsfElement>& rElements) {
  for (const GsfElement& r : rElements) {
    GsfOutput* pOut = gsf_outfile_new_child(pStorage, r.aName.c_str(), r.bStorage);
    if (pOut == nullptr) return false;
    bool bOk = r.bStorage ? WriteChildren(GSF_OUTFILE(pOut), r.aChildren)
                          : r.aBytes.empty() ||
                                gsf_output_write(pOut, r.aBytes.size(),
                                                 reinterpret_cast<const guint8*>(r.aBytes.data()));
    // The close stands first so that it also runs after a failed write.
    bOk = gsf_output_close(pOut) && bOk;
    g_object_unref(pOut);
    if (!bOk) return false;
  }
  return true;
}

}  // namespace

bool WriteWithGsf(const std::filesystem::path& rFile, const std::vector<GsfElement>& rElements) {
  gsf_init();
  GsfOutput* pSink = gsf_output_stdio_new(rFile.c_str(), nullptr);
  if (pSink == nullptr) return false;
  GsfOutfile* pOle = gsf_outfile_msole_new(pSink);
  bool bOk = WriteChildren(pOle, rElements);
  bOk = gsf_output_close(GSF_OUTPUT(pOle)) && bOk;
  g_object_unref(pOle);
  g_object_unref(pSink);
  return bOk;
}

}  // namespace jotest
