/*
 * Moves the title between a String and the summary stream of a storage. Loading takes the whole
 * stream into memory and leaves the parsing to ReadSummaryTitle; saving has libgsf build a new
 * property set in memory and copies it to the stream once complete. The set starts from fresh
 * metadata, so other properties of the old stream are not carried over.
 */
#include "jodocumentinfo.h"

#include <gsf/gsf.h>

#include <memory>
#include <new>

#include "file/jotext.h"
#include "file/summaryreader.h"
#include "jostorage.h"

namespace {

// The code page the title is written in: the system's, whatever the host's language is.
constexpr int kCodePage = 1252;

// A value for the metadata, which takes it over.
GValue* NewValue(GType nType) {
  // Zeroed memory is what g_value_init requires.
  GValue* pValue = g_new0(GValue, 1);
  g_value_init(pValue, nType);
  return pValue;
}

}  // namespace

bool JoDocumentInfo::Load(JoStorage& rStorage) {
  aTitle = String();
  CountedRef<JoStream> pStream = rStorage.OpenStream(JO_SUMMARY_STREAM, JO_MODE_READ);
  if (!pStream || pStream->HasError()) return false;
  const uint32_t nSize = pStream->GetEndPos();
  std::unique_ptr<uint8_t[]> pBytes(new (std::nothrow) uint8_t[nSize == 0 ? 1 : nSize]);
  // An empty stream passes here and is refused by the reader, whose first read fails.
  if (!pBytes || pStream->Read(pBytes.get(), nSize) != nSize || pStream->HasError()) return false;
  return jo::ReadSummaryTitle(pBytes.get(), nSize, aTitle);
}

bool JoDocumentInfo::Save(JoStorage& rStorage) const {
  GsfDocMetaData* pMeta = gsf_doc_meta_data_new();
  GValue* pTitle = NewValue(G_TYPE_STRING);
  g_value_set_string(pTitle, jo::ToUtf8(aTitle).c_str());
  // The metadata takes over both the name and the value, hence the copied name and no freeing
  // here.
  gsf_doc_meta_data_insert(pMeta, g_strdup(GSF_META_NAME_TITLE), pTitle);
  GValue* pCodePage = NewValue(G_TYPE_INT);
  g_value_set_int(pCodePage, kCodePage);
  gsf_doc_meta_data_insert(pMeta, g_strdup(GSF_META_NAME_CODEPAGE), pCodePage);
  GsfOutput* pOut = gsf_output_memory_new();
  bool bOk = gsf_doc_meta_data_write_to_msole(pMeta, pOut, FALSE) && gsf_output_close(pOut);
  g_object_unref(pMeta);
  if (bOk) {
    CountedRef<JoStream> pStream = rStorage.OpenStream(JO_SUMMARY_STREAM, JO_MODE_WRITE | JO_MODE_TRUNC);
    const auto nSize = static_cast<uint32_t>(gsf_output_size(pOut));
    bOk = pStream && !pStream->HasError() &&
          pStream->Write(gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(pOut)), nSize) == nSize &&
          pStream->Commit();
    // A missing stream means no memory; otherwise the stream's own error goes first, and a short
    // write without one becomes ERRCODE_IO_CANTWRITE.
    if (!bOk)
      rStorage.SetError(!pStream              ? ERRCODE_IO_OUTOFMEMORY
                        : pStream->HasError() ? pStream->GetError()
                                              : ERRCODE_IO_CANTWRITE);
  } else {
    rStorage.SetError(ERRCODE_IO_CANTWRITE);
  }
  // Released last, because the bytes given to Write belong to it.
  g_object_unref(pOut);
  return bOk;
}
