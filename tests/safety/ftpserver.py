#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zirmel developers
"""An FTP server for tests on 127.0.0.1: ftpserver.py ROOT PORTFILE USER PASSWORD [CERT KEY].

With a certificate and key it speaks explicit TLS (FTPS) and demands it for the login and the
data. The port it listens on is written to PORTFILE. A file ROOT/../stall-after holding a byte
count makes plain uploads stop reading after that many bytes and hang (a broken connection).
"""
import os
import sys
import time

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import DTPHandler, FTPHandler
from pyftpdlib.servers import FTPServer

root, port_file, user, password = sys.argv[1:5]
tls = len(sys.argv) >= 7
control = os.path.dirname(os.path.abspath(root))

authorizer = DummyAuthorizer()
authorizer.add_user(user, password, root, perm="elradfmwMT")


def stall_limit():
    try:
        with open(os.path.join(control, "stall-after")) as f:
            return int(f.read().strip())
    except (OSError, ValueError):
        return -1


class StallingDTPHandler(DTPHandler):
    """Stops taking data once the stall limit is reached, as a broken line would."""

    def handle_read(self):
        limit = stall_limit()
        if limit >= 0 and self.receive and self.tot_bytes_received >= limit:
            time.sleep(0.05)
            return
        DTPHandler.handle_read(self)

    handle_read_event = handle_read


if tls:
    from pyftpdlib.handlers import TLS_DTPHandler, TLS_FTPHandler

    class DataHandler(TLS_DTPHandler):
        # libcurl starts the data connection's TLS before STOR; pyftpdlib only reads from the
        # socket during the handshake when the handler says it is readable.
        def readable(self):
            if getattr(self, "_ssl_accepting", False):
                return True
            return super().readable()

    class Handler(TLS_FTPHandler):
        dtp_handler = DataHandler
        certfile = sys.argv[5]
        keyfile = sys.argv[6]
        tls_control_required = True
        tls_data_required = True
else:
    class Handler(FTPHandler):
        dtp_handler = StallingDTPHandler

Handler.authorizer = authorizer
Handler.auth_failed_timeout = 0
Handler.passive_ports = None
server = FTPServer(("127.0.0.1", 0), Handler)
with open(port_file + ".tmp", "w") as f:
    f.write(str(server.socket.getsockname()[1]))
os.replace(port_file + ".tmp", port_file)
server.serve_forever()
