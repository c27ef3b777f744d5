# Prints the part tree of a message as Python's email package (default policy) reads it, one
# line per part, and every defect it finds: the outside reader of the library's tests.
#   email_tree.py FILE
import hashlib
import sys
from email import policy
from email.parser import BytesParser


def digest(part):
    if part.get_content_maintype() == 'text':
        data = part.get_content().encode('cp1252', 'replace')
        data = data.replace(b'\r\n', b'\n').rstrip(b'\n')
    else:
        data = part.get_content()
        if not isinstance(data, bytes):
            data = bytes(data)
    return hashlib.sha1(data).hexdigest()


def addresses(part, name):
    header = part.get(name)
    if header is None:
        return ''
    return ';'.join(f'{a.display_name}<{a.addr_spec}>' for a in header.addresses)


def walk(part, depth, out):
    for defect in part.defects:
        out.append(f'DEFECT {type(defect).__name__}')
    for key, value in part.items():
        for defect in getattr(value, 'defects', ()):
            out.append(f'DEFECT {key} {type(defect).__name__}')
    pad = '  ' * depth
    line = '|'.join([part.get_content_type(), part.get_content_disposition() or '',
                     part.get_filename() or ''])
    if part.is_multipart():
        out.append(pad + line + '|')
        for sub in part.get_payload():
            if sub.get('From') is not None or sub.get('Subject') is not None:
                out.append(pad + '  message|' + str(sub.get('Subject', '')) + '|' +
                           addresses(sub, 'From') + '|' + addresses(sub, 'To'))
            walk(sub, depth + 1, out)
    else:
        out.append(pad + line + '|' + digest(part))


def main():
    with open(sys.argv[1], 'rb') as f:
        msg = BytesParser(policy=policy.default).parse(f)
    out = ['message|' + str(msg.get('Subject', '')) + '|' + addresses(msg, 'From') + '|' +
           addresses(msg, 'To')]
    walk(msg, 0, out)
    sys.stdout.write('\n'.join(out) + '\n')


main()
