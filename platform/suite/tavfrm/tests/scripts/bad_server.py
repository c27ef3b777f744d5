# A server that misbehaves, for the framework's tests of failing transfers, on 127.0.0.1 and a
# free port, which it prints. It speaks just enough of one protocol to fail in one way:
#   refuse   greets properly, then refuses what matters (SMTP: every recipient; POP3: the
#            login; NNTP: posting and the group)
#   drop     greets properly, then closes the connection at the first command
#   garbage  answers with lines that are no answers of the protocol
# Every line it was sent goes to FOLDER/commands.log. It ends when its standard input closes.
#   bad_server.py smtp|pop3|nntp refuse|drop|garbage FOLDER
import os
import socketserver
import sys
import threading

PROTOCOL, MODE, FOLDER = sys.argv[1], sys.argv[2], sys.argv[3]
GREETING = {'smtp': '220 bad.test ready', 'pop3': '+OK ready', 'nntp': '200 ready'}


def refusal(verb):
    if PROTOCOL == 'smtp':
        return '550 5.1.1 refused' if verb == 'RCPT' else '250 OK'
    if PROTOCOL == 'pop3':
        return '-ERR not for you' if verb in ('USER', 'PASS') else '+OK'
    if verb == 'MODE':
        return '200 reader'
    if verb == 'QUIT':
        return '205 bye'
    return '440 posting not allowed' if verb == 'POST' else '411 no such group'


class Session(socketserver.StreamRequestHandler):
    def send(self, line):
        self.wfile.write(line.encode('latin-1') + b'\r\n')

    def handle(self):
        if MODE == 'garbage':
            self.send('hello there, this is no protocol')
        else:
            self.send(GREETING[PROTOCOL])
        while True:
            raw = self.rfile.readline()
            if not raw:
                return
            with open(os.path.join(FOLDER, 'commands.log'), 'ab') as f:
                f.write(raw)
            verb = raw.decode('latin-1').split(' ', 1)[0].strip().upper()
            if MODE == 'drop':
                return
            if MODE == 'garbage':
                self.send('?? what')
                continue
            if PROTOCOL == 'smtp' and verb == 'QUIT':
                self.send('221 bye')
                return
            self.send(refusal(verb))


server = socketserver.ThreadingTCPServer(('127.0.0.1', 0), Session)
server.daemon_threads = True
print(server.server_address[1], flush=True)
threading.Thread(target=server.serve_forever, daemon=True).start()
sys.stdin.read()
server.shutdown()
