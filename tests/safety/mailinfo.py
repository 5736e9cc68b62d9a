#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zirmel developers
"""Reads a message as a mail program would and prints what it found as JSON: mailinfo.py FILE."""
import email
import email.policy
import hashlib
import json
import sys

with open(sys.argv[1], "rb") as f:
    message = email.message_from_binary_file(f, policy=email.policy.default)
body = message.get_body(preferencelist=("plain",))
info = {
    "subject": str(message["Subject"]),
    "from": str(message["From"]),
    "to": str(message["To"]),
    "mailer": str(message["X-Mailer"]),
    "defects": len(message.defects),
    "body": body.get_content() if body is not None else None,
    "attachments": [
        {"name": part.get_filename(), "sha256": hashlib.sha256(part.get_payload(decode=True)).hexdigest()}
        for part in message.iter_attachments()
    ],
}
print(json.dumps(info))
