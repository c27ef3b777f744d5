/*
 * Commits the entry first and writes the document only if that succeeded, then records the
 * outcome, failure included, while the entry has a manager.
 */
#include "tavfrm/messagestorecontext.h"

#include "tavfrm/messagedocumentwriter.h"
#include "tavfrm/messagemanager.h"

uint32_t MessageStoreContext::Commit() {
  uint32_t nError = pEntry->GetItemSet().Commit();
  if (nError == 0)
    nError = MessageDocumentWriter::Write(rTarget, pEntry->GetItemSet(), pEntry->GetUrl());
  if (MessageManager* pManager = pEntry->GetManager())
    pManager->Record("Store", pEntry->GetUrl(), nError);
  return nError;
}
