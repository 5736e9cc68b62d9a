#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zirmel developers
"""The yardstick for `zirmel-cli lenex check`: unzip a Lenex container (or read a plain .lef),
parse it with ElementTree from the standard library and count what the check counts.

Run both as whole processes, side by side, several times each, e.g.

    F=../shared/realdata/lenex3_canada-trials-2024_results.lxf
    for i in 1 2 3 4 5; do
      /usr/bin/time -f "python %e s %M KB" python3 bench/lenex_check.py $F >/dev/null
      /usr/bin/time -f "zirmel %e s %M KB" build/bin/zirmel-cli lenex check $F >/dev/null
    done
"""
import sys
import zipfile
import xml.etree.ElementTree as ET

COUNTED = {
    "clubs": ("CLUB",),
    "persons": ("ATHLETE", "PERSON"),
    "relays": ("RELAY",),
    "events": ("EVENT",),
    "entries": ("ENTRY",),
    "results": ("RESULT",),
    "splits": ("SPLIT",),
    "records": ("RECORD",),
}


def read(path):
    if zipfile.is_zipfile(path):
        with zipfile.ZipFile(path) as z:
            names = [n for n in z.namelist() if n.lower().endswith(".lef")]
            if len(names) != 1:
                sys.exit(f"{path}: should contain one .lef file")
            return z.read(names[0])
    with open(path, "rb") as f:
        return f.read()


def main():
    root = ET.fromstring(read(sys.argv[1]))
    tags = {}
    for element in root.iter():
        tags[element.tag] = tags.get(element.tag, 0) + 1
    print("KIND,NAME,VALUE")
    print(f"version,,{root.get('version', '')}")
    for name, names in COUNTED.items():
        print(f"count,{name},{sum(tags.get(t, 0) for t in names)}")


if __name__ == "__main__":
    main()
