# Prints what Python's email package (default policy) reads from a message file: the header
# fields the framework sets, the content type of each part and the text of the text parts, and
# every defect it finds.
#   email_fields.py FILE
import sys
from email import policy
from email.parser import BytesParser

with open(sys.argv[1], 'rb') as f:
    msg = BytesParser(policy=policy.default).parse(f)
for name in ('From', 'To', 'Cc', 'Bcc', 'Newsgroups', 'Subject', 'Message-ID', 'In-Reply-To',
             'References'):
    if msg[name] is not None:
        print(name, str(msg[name]))
for part in msg.walk():
    for defect in part.defects:
        print('DEFECT', type(defect).__name__)
    print('part', part.get_content_type())
    if part.get_content_maintype() == 'text':
        for line in part.get_content().splitlines():
            print('line', line)
