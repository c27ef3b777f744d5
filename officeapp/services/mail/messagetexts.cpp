/*
 * Maps message resource ids to fixed English texts; an unlisted id yields an empty String, and
 * $file$ is returned unreplaced.
 */
#include "services/mail/messagetexts.h"

#include "services/mail/messageids.h"

String GetMessageText(uint16_t nResId) {
  switch (nResId) {
    case RID_MESSAGE_TITLE:
      return String("New Message");
    case RID_MESSAGE_SEND_QUERY:
      return String("The message has not been sent. Do you want to send it now?");
    case RID_PRINT_TEMPLATE_MISSING:
      return String("The print template $file$ cannot be found.");
    default:
      return String();
  }
}
