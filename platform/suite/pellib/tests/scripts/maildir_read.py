# Lists the messages of a Maildir with Python's mailbox module: the envelope that the SMTP
# server noted, the Bcc header when there is one, the subject and the body's lines.
#   maildir_read.py MAILDIR
import sys
import mailbox
from email import policy
from email.parser import BytesParser

box = mailbox.Maildir(sys.argv[1], factory=None, create=False)
for key in sorted(box.keys()):
    msg = BytesParser(policy=policy.default).parsebytes(box.get_bytes(key))
    print('from', msg['X-MailFrom'])
    print('to', msg['X-RcptTo'])
    print('bcc', msg['Bcc'])
    print('subject', msg['Subject'])
    for line in msg.get_body(('plain',)).get_content().splitlines():
        print('line', repr(line))
