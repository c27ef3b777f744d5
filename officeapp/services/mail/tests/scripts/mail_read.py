# Prints what Python's email package (default policy) reads from a message file: the header
# fields, then each leaf part's content type with its text lines, or, for other parts, its file
# name and its bytes in hexadecimal; and every defect it finds.
#   mail_read.py FILE
import sys
from email import policy
from email.parser import BytesParser

with open(sys.argv[1], 'rb') as f:
    msg = BytesParser(policy=policy.default).parse(f)
for name in ('From', 'To', 'Cc', 'Newsgroups', 'Subject', 'In-Reply-To', 'References'):
    if msg[name] is not None:
        print(name, str(msg[name]))
for part in msg.walk():
    for defect in part.defects:
        print('DEFECT', type(defect).__name__)
    if part.is_multipart():
        print('multipart', part.get_content_type())
    elif part.get_content_maintype() == 'text':
        print('part', part.get_content_type())
        for line in part.get_content().splitlines():
            print('line', line)
    else:
        print('part', part.get_content_type(), part.get_filename(),
              part.get_payload(decode=True).hex())
