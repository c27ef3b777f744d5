# Checks the tests' POP3 server with Python's own client, poplib: the login, the list, a
# message and a refused login.
#   pop3_check.py PORT
import poplib
import sys

box = poplib.POP3('127.0.0.1', int(sys.argv[1]), timeout=10)
box.user('bob')
box.pass_('s3cret')
print('stat', box.stat())
print('list', box.list()[1])
print('retr', box.retr(1)[1])
box.quit()
box = poplib.POP3('127.0.0.1', int(sys.argv[1]), timeout=10)
box.user('bob')
try:
    box.pass_('wrong')
except poplib.error_proto as e:
    print('refused', e)
box.quit()
