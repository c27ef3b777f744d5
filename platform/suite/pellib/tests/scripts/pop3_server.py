# A small POP3 server of Python's standard library for the tests, on 127.0.0.1 and a free
# port, which it prints: one mailbox (user "bob", password "s3cret") of the files of a folder,
# in name order; USER, PASS, STAT, LIST, RETR, DELE, NOOP, RSET and QUIT, the deletions made
# at QUIT. It ends when its standard input closes.
#   pop3_server.py FOLDER
import os
import socketserver
import sys
import threading

FOLDER = sys.argv[1]


class Session(socketserver.StreamRequestHandler):
    def send(self, line):
        self.wfile.write(line.encode('latin-1') + b'\r\n')

    def handle(self):
        files = sorted(os.listdir(FOLDER))
        deleted = set()
        user = None
        authorised = False
        self.send('+OK test server ready')
        while True:
            raw = self.rfile.readline()
            if not raw:
                return
            parts = raw.decode('latin-1').rstrip('\r\n').split(' ', 1)
            verb, arg = parts[0].upper(), parts[1] if len(parts) > 1 else ''
            if verb == 'USER':
                user = arg
                self.send('+OK')
            elif verb == 'PASS':
                authorised = user == 'bob' and arg == 's3cret'
                self.send('+OK logged in' if authorised else '-ERR wrong login')
            elif verb == 'QUIT':
                if authorised:
                    for n in deleted:
                        os.remove(os.path.join(FOLDER, files[n - 1]))
                self.send('+OK bye')
                return
            elif not authorised:
                self.send('-ERR log in first')
            elif verb == 'STAT':
                live = [n for n in range(1, len(files) + 1) if n not in deleted]
                size = sum(os.path.getsize(os.path.join(FOLDER, files[n - 1])) for n in live)
                self.send(f'+OK {len(live)} {size}')
            elif verb == 'LIST':
                self.send('+OK')
                for n in range(1, len(files) + 1):
                    if n not in deleted:
                        self.send(f'{n} {os.path.getsize(os.path.join(FOLDER, files[n - 1]))}')
                self.send('.')
            elif verb in ('RETR', 'DELE') and arg.isdigit() and 0 < int(arg) <= len(files) \
                    and int(arg) not in deleted:
                n = int(arg)
                if verb == 'DELE':
                    deleted.add(n)
                    self.send('+OK deleted')
                    continue
                with open(os.path.join(FOLDER, files[n - 1]), 'rb') as f:
                    data = f.read()
                self.send('+OK')
                for line in data.split(b'\r\n')[:-1] if data.endswith(b'\r\n') else data.split(b'\r\n'):
                    self.wfile.write((b'.' if line.startswith(b'.') else b'') + line + b'\r\n')
                self.send('.')
            elif verb == 'NOOP':
                self.send('+OK')
            elif verb == 'RSET':
                deleted.clear()
                self.send('+OK')
            else:
                self.send('-ERR unknown command')


server = socketserver.ThreadingTCPServer(('127.0.0.1', 0), Session)
server.daemon_threads = True
print(server.server_address[1], flush=True)
threading.Thread(target=server.serve_forever, daemon=True).start()
sys.stdin.read()
server.shutdown()
