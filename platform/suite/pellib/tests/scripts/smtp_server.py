# An SMTP server for the tests (Debian's python3-aiosmtpd) on 127.0.0.1 and a free port,
# which it prints; it keeps each message in a Maildir and refuses recipients whose local part
# is "nobody". It ends when its standard input closes.
#   smtp_server.py MAILDIR
import asyncio
import sys

from aiosmtpd.handlers import Mailbox
from aiosmtpd.smtp import SMTP


class Handler(Mailbox):
    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address.split('@')[0] == 'nobody':
            return '550 5.1.1 no such user here'
        envelope.rcpt_tos.append(address)
        return '250 OK'


async def main():
    loop = asyncio.get_running_loop()
    handler = Handler(sys.argv[1])
    server = await loop.create_server(lambda: SMTP(handler), '127.0.0.1', 0)
    print(server.sockets[0].getsockname()[1], flush=True)
    await loop.run_in_executor(None, sys.stdin.read)
    server.close()


asyncio.run(main())
