/*
 * Keeps a chart document's one text in a named stream of its storage, on top of what the base
 * shell loads and saves.
 */
#include "plwchartdocshell.h"

#include "jolib.h"

namespace {
const char* const kStreamName = "PlotwellDocument";
}  // namespace

bool PlwChartDocShell::Load(JoStorage* pNewStorage) {
  if (!DocumentShell::Load(pNewStorage) || !pNewStorage->IsStream(kStreamName)) return false;
  CountedRef<JoStream> pStream = pNewStorage->OpenStream(kStreamName, JO_MODE_READ);
  return pStream && !pStream->HasError() && pStream->ReadText(aChartText);
}

bool PlwChartDocShell::Save() {
  JoStorage* pOwn = GetStorage();
  if (!pOwn) return false;
  CountedRef<JoStream> pStream = pOwn->OpenStream(kStreamName, JO_MODE_WRITING);
  if (!pStream || pStream->HasError()) return false;
  *pStream << aChartText;
  // The stream is committed before the base shell saves; a failed commit skips the base save.
  return pStream->Commit() && DocumentShell::Save();
}
