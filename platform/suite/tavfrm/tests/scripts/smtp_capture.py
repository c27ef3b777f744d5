# An SMTP server for the framework's tests (Debian's python3-aiosmtpd) on 127.0.0.1 and a free
# port, which it prints: it keeps each message's data exactly as it came, after the transfer's
# dot-unstuffing, in FOLDER/NNNN.eml and the envelope in FOLDER/NNNN.env ("from ADDRESS" and
# one "to ADDRESS" line per recipient); it refuses recipients whose local part is "nobody".
# It ends when its standard input closes.
#   smtp_capture.py FOLDER
import asyncio
import os
import sys

from aiosmtpd.smtp import SMTP

FOLDER = sys.argv[1]


class Handler:
    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address.split('@')[0] == 'nobody':
            return '550 5.1.1 no such user here'
        envelope.rcpt_tos.append(address)
        return '250 OK'

    async def handle_DATA(self, server, session, envelope):
        n = len([f for f in os.listdir(FOLDER) if f.endswith('.eml')]) + 1
        with open(os.path.join(FOLDER, f'{n:04d}.eml'), 'wb') as f:
            f.write(envelope.original_content)
        with open(os.path.join(FOLDER, f'{n:04d}.env'), 'w') as f:
            f.write(f'from {envelope.mail_from}\n')
            for r in envelope.rcpt_tos:
                f.write(f'to {r}\n')
        return '250 kept'


async def main():
    loop = asyncio.get_running_loop()
    server = await loop.create_server(
        lambda: SMTP(Handler(), decode_data=False, enable_SMTPUTF8=False), '127.0.0.1', 0)
    print(server.sockets[0].getsockname()[1], flush=True)
    await loop.run_in_executor(None, sys.stdin.read)
    server.close()


asyncio.run(main())
