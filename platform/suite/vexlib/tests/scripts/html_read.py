# Prints what Python's html.parser finds in an HTML file of the Windows set: each start tag
# with its attributes, each text, each end tag, one a line (texts and values with their
# references resolved).
#   html_read.py FILE
import sys
from html.parser import HTMLParser


class Lister(HTMLParser):
    def handle_starttag(self, tag, attrs):
        print('start', tag, ' '.join(f'{k}={v}' for k, v in attrs))

    def handle_endtag(self, tag):
        print('end', tag)

    def handle_data(self, data):
        print('text', repr(data))


with open(sys.argv[1], 'rb') as f:
    text = f.read().decode('cp1252')
lister = Lister(convert_charrefs=True)
lister.feed(text)
lister.close()
