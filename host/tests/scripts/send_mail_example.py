# Runs the send-mail example against the framework tests' SMTP server (Debian's aiosmtpd) on
# 127.0.0.1 and a free port in place of 8025, in the folder given; prints the run's exit code
# and output, then the header fields of each message that arrived.
#   send_mail_example.py KNHOST EXAMPLE SMTP_SCRIPT FOLDER
import os
import subprocess
import sys
from email import policy
from email.parser import BytesParser

knhost, example, smtp_script, folder = sys.argv[1:5]
kept = os.path.join(folder, 'smtp')
os.makedirs(kept, exist_ok=True)
server = subprocess.Popen(['/usr/bin/python3', smtp_script, kept], stdin=subprocess.PIPE,
                          stdout=subprocess.PIPE)
try:
    port = server.stdout.readline().decode().strip()
    with open(example) as f:
        script = f.read().replace('127.0.0.1:8025', '127.0.0.1:' + port)
    copy = os.path.join(folder, 'send-mail.txt')
    with open(copy, 'w') as f:
        f.write(script)
    run = subprocess.run([knhost, 'run', copy, '--test-font', '-o', os.path.join(folder, 'shots')],
                         capture_output=True, text=True, timeout=60)
    print('exit', run.returncode)
    print(run.stdout + run.stderr)
finally:
    server.stdin.close()
    server.wait(timeout=10)
for name in sorted(os.listdir(kept)):
    if name.endswith('.eml'):
        with open(os.path.join(kept, name), 'rb') as f:
            msg = BytesParser(policy=policy.default).parse(f)
        print('message', msg['To'], '|', msg['Subject'])
