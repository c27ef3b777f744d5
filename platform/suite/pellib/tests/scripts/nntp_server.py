# A small NNTP server of Python's standard library for the tests, on 127.0.0.1 and a free
# port, which it prints: one group "comp.test" of the files of a folder (article n is the n-th
# file in name order); CAPABILITIES, MODE READER, GROUP, ARTICLE, POST (kept as the next file)
# and QUIT. It ends when its standard input closes.
#   nntp_server.py FOLDER
import os
import socketserver
import sys
import threading

FOLDER = sys.argv[1]


class Session(socketserver.StreamRequestHandler):
    def send(self, line):
        self.wfile.write(line.encode('latin-1') + b'\r\n')

    def handle(self):
        group = None
        self.send('200 test server ready, posting allowed')
        while True:
            raw = self.rfile.readline()
            if not raw:
                return
            parts = raw.decode('latin-1').rstrip('\r\n').split(' ', 1)
            verb, arg = parts[0].upper(), parts[1] if len(parts) > 1 else ''
            files = sorted(os.listdir(FOLDER))
            if verb == 'CAPABILITIES':
                self.send('101 capabilities')
                for cap in ('VERSION 2', 'READER', 'POST'):
                    self.send(cap)
                self.send('.')
            elif verb == 'MODE' and arg.upper() == 'READER':
                self.send('200 reader mode, posting allowed')
            elif verb == 'GROUP':
                if arg != 'comp.test':
                    self.send('411 no such group')
                    continue
                group = arg
                self.send(f'211 {len(files)} 1 {len(files)} comp.test')
            elif verb == 'ARTICLE':
                if group is None:
                    self.send('412 no group selected')
                elif not arg.isdigit() or not 0 < int(arg) <= len(files):
                    self.send('423 no such article')
                else:
                    with open(os.path.join(FOLDER, files[int(arg) - 1]), 'rb') as f:
                        data = f.read()
                    self.send(f'220 {arg} <a{arg}@test> article')
                    for line in data.split(b'\r\n')[:-1] if data.endswith(b'\r\n') else data.split(b'\r\n'):
                        self.wfile.write((b'.' if line.startswith(b'.') else b'') + line + b'\r\n')
                    self.send('.')
            elif verb == 'POST':
                self.send('340 send the article')
                lines = []
                while True:
                    line = self.rfile.readline()
                    if not line or line == b'.\r\n':
                        break
                    lines.append(line[1:] if line.startswith(b'..') else line)
                with open(os.path.join(FOLDER, f'{len(files) + 1:04d}.art'), 'wb') as f:
                    f.write(b''.join(lines))
                self.send('240 article posted')
            elif verb == 'QUIT':
                self.send('205 bye')
                return
            else:
                self.send('500 unknown command')


server = socketserver.ThreadingTCPServer(('127.0.0.1', 0), Session)
server.daemon_threads = True
print(server.server_address[1], flush=True)
threading.Thread(target=server.serve_forever, daemon=True).start()
sys.stdin.read()
server.shutdown()
