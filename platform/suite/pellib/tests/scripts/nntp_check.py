# Checks the tests' NNTP server with Python's own client, nntplib (in Debian bookworm's
# Python 3.11; it leaves the standard library in 3.13): the group, an article and a post.
#   nntp_check.py PORT
import io
import sys
import warnings

with warnings.catch_warnings():
    warnings.simplefilter('ignore', DeprecationWarning)
    import nntplib

server = nntplib.NNTP('127.0.0.1', int(sys.argv[1]), readermode=True, timeout=10)
resp, count, first, last, name = server.group('comp.test')
print('group', count, first, last, name)
resp, info = server.article(1)
print('article', info.number, len(info.lines), info.lines[0].decode())
server.post(io.BytesIO(b'From: check@example.com\r\nNewsgroups: comp.test\r\n'
                       b'Subject: from nntplib\r\n\r\n.dot line\r\n'))
print('posted')
server.quit()
