// The suite's mail and news message library: the one header its callers include.
//
//   PelMessage         a message or part: header fields, body stream, parts; reads and writes
//                      whole RFC 5322/MIME messages, takes a news article's header
//   PelField           the fields, their header names and the header-line kinds they fill
//   PelMailRecord      the body of a stored "mail" file: sender, subject, recipients,
//                      attachments, priority
//   MimeTypeForExtension, ExtensionForMimeType, UniqueName   the type table, temporary names
//   PelSmtpClient, PelPop3Client, PelNntpClient              the transport over sockets
//   PelStatus          what a read, write or transfer answers
//
// Limits of a read (pellimits.h): 32 MiB a message, 1 MiB and 1,000 fields a header block,
// parts nested 32 deep, 1,000 parts.
#pragma once

#include "pelfield.h"
#include "pellimits.h"
#include "pelmailrecord.h"
#include "pelmessage.h"
#include "pelmimetypes.h"
#include "pelnntpclient.h"
#include "pelpop3client.h"
#include "pelsmtpclient.h"
#include "pelstatus.h"
