#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zirmel developers
"""A mail sink for tests on 127.0.0.1: smtpserver.py FOLDER PORT [USER PASSWORD CERT KEY].

Every message received is stored as FOLDER/NNN.eml with its envelope in FOLDER/NNN.env
(MAIL FROM on the first line, then one recipient per line). With a user, a password, a
certificate and a key it offers STARTTLS and demands a login after it.

Control files in FOLDER: "reject" holding a number n: the next n RCPT commands are answered 550
(the number counts down); "hold-rcpt" holding a number k: the k-th RCPT of the run waits until
the file is deleted.
"""
import asyncio
import os
import ssl
import sys
import time

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword

folder, port = sys.argv[1], int(sys.argv[2])
auth = len(sys.argv) >= 7
rcpt_seen = 0


def read_number(name):
    try:
        with open(os.path.join(folder, name)) as f:
            return int(f.read().strip())
    except (OSError, ValueError):
        return None


class Sink:
    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        global rcpt_seen
        rcpt_seen += 1
        hold = read_number("hold-rcpt")
        if hold is not None and hold == rcpt_seen:
            while os.path.exists(os.path.join(folder, "hold-rcpt")):
                await asyncio.sleep(0.05)
        reject = read_number("reject")
        if reject:
            with open(os.path.join(folder, "reject"), "w") as f:
                f.write(str(reject - 1))
            return "550 mailbox unavailable"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        n = len([f for f in os.listdir(folder) if f.endswith(".eml")]) + 1
        base = os.path.join(folder, "%03d" % n)
        with open(base + ".env.tmp", "w") as f:
            f.write(envelope.mail_from + "\n")
            for r in envelope.rcpt_tos:
                f.write(r + "\n")
        with open(base + ".eml.tmp", "wb") as f:
            f.write(envelope.original_content)
        os.replace(base + ".env.tmp", base + ".env")
        os.replace(base + ".eml.tmp", base + ".eml")
        return "250 Message accepted"


def authenticator(server, session, envelope, mechanism, auth_data):
    ok = isinstance(auth_data, LoginPassword) and \
        auth_data.login.decode() == sys.argv[3] and auth_data.password.decode() == sys.argv[4]
    return AuthResult(success=ok, handled=False)


kwargs = {}
if auth:
    context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    context.load_cert_chain(sys.argv[5], sys.argv[6])
    kwargs = dict(tls_context=context, require_starttls=True, authenticator=authenticator,
                  auth_required=True, auth_require_tls=True)
controller = Controller(Sink(), hostname="127.0.0.1", port=port, **kwargs)
controller.start()
with open(os.path.join(folder, "ready"), "w") as f:
    f.write("1")
try:
    while True:
        time.sleep(1)
finally:
    controller.stop()
