#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zirmel developers
"""A small web server for tests on 127.0.0.1.

GET serves files from the folder given as the first argument; POST stores the request body
in that folder as "posted.bin" (with the content type in "posted.type") and answers
"Danke". The port it listens on is written to the file given as the second argument.
"""
import http.server
import os
import sys

root, port_file = sys.argv[1], sys.argv[2]


class Handler(http.server.SimpleHTTPRequestHandler):
    def __init__(self, *args, **kwargs):
        super().__init__(*args, directory=root, **kwargs)

    def do_POST(self):
        length = int(self.headers.get("Content-Length", "0"))
        body = self.rfile.read(length)
        with open(os.path.join(root, "posted.bin"), "wb") as f:
            f.write(body)
        with open(os.path.join(root, "posted.type"), "w") as f:
            f.write(self.headers.get("Content-Type", ""))
        answer = "Danke".encode()
        self.send_response(200)
        self.send_header("Content-Type", "text/plain")
        self.send_header("Content-Length", str(len(answer)))
        self.end_headers()
        self.wfile.write(answer)

    def log_message(self, *args):
        pass


server = http.server.HTTPServer(("127.0.0.1", 0), Handler)
with open(port_file + ".tmp", "w") as f:
    f.write(str(server.server_address[1]))
os.replace(port_file + ".tmp", port_file)
server.serve_forever()
