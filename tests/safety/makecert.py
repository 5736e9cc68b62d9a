#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zirmel developers
"""Makes a self-signed certificate for 127.0.0.1 and localhost: makecert.py CERT KEY."""
import sys

from OpenSSL import crypto

cert_file, key_file = sys.argv[1], sys.argv[2]
key = crypto.PKey()
key.generate_key(crypto.TYPE_RSA, 2048)
cert = crypto.X509()
cert.set_version(2)
cert.get_subject().CN = "127.0.0.1"
cert.set_serial_number(1)
cert.gmtime_adj_notBefore(-3600)
cert.gmtime_adj_notAfter(7 * 24 * 3600)
cert.set_issuer(cert.get_subject())
cert.set_pubkey(key)
cert.add_extensions([
    crypto.X509Extension(b"subjectAltName", False, b"IP:127.0.0.1, DNS:localhost"),
    crypto.X509Extension(b"basicConstraints", True, b"CA:TRUE"),
])
cert.sign(key, "sha256")
with open(cert_file, "wb") as f:
    f.write(crypto.dump_certificate(crypto.FILETYPE_PEM, cert))
with open(key_file, "wb") as f:
    f.write(crypto.dump_privatekey(crypto.FILETYPE_PEM, key))
