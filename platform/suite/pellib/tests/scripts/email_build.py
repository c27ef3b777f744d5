# Writes messages built with Python's email.message.EmailMessage into a folder, for the
# library to read: a nested message/rfc822, an alternative inside a mixed, base64 and
# quoted-printable bodies, UTF-8 and ISO-8859-15 texts.
#   email_build.py FOLDER
import os
import sys
from email import policy
from email.message import EmailMessage


def head(msg, subject):
    msg['From'] = 'Jörg Müller <joerg@example.com>'
    msg['To'] = 'Anna Schmidt <anna@example.org>, bob@example.net'
    msg['Subject'] = subject
    msg['Date'] = 'Tue, 05 Mar 2024 10:20:30 +0100'
    msg['Message-ID'] = '<built.1@example.com>'


def nested():
    inner = EmailMessage()
    head(inner, 'Innen: Übersicht')
    inner.set_content('Preis: 10 € (ISO-8859-15)\n', charset='iso-8859-15',
                      cte='quoted-printable')
    outer = EmailMessage()
    head(outer, 'Weitergeleitet: Übersicht')
    outer.set_content('Grüße, siehe unten.\n', charset='utf-8', cte='8bit')
    outer.add_attachment(inner)
    outer.add_attachment(bytes(range(256)) * 4, maintype='application',
                         subtype='octet-stream', filename='Prüfung März.bin')
    return outer


def alternative_in_mixed():
    msg = EmailMessage()
    head(msg, 'Alternativen')
    msg.set_content('Text in UTF-8: Grüße €\n' + 'lang ' * 300 + '\n', charset='utf-8',
                    cte='quoted-printable')
    msg.add_alternative('<p>Grüße &euro;</p>\n', subtype='html', charset='utf-8', cte='base64')
    msg.add_attachment(b'\x89PNG\r\n\x1a\n' + bytes(range(200)), maintype='image',
                       subtype='png', filename='bild.png')
    return msg


def main():
    folder = sys.argv[1]
    for name, msg, pol in [('nested', nested(), policy.default),
                           ('alternative', alternative_in_mixed(), policy.SMTP)]:
        with open(os.path.join(folder, name + '.eml'), 'wb') as f:
            f.write(msg.as_bytes(policy=pol))
    print('ok')


main()
