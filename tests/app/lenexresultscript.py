#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zirmel developers
"""Builds, from a Lenex results file, what the results-writer test feeds to zirmel-cli.

Written apart from the program on purpose: it reads the file with ElementTree and counts on its
own, so that the test compares the program with a second reading of the same file.

Usage: lenexresultscript.py FILE.lef MEMBERS.csv SCRIPT.csv COUNTS.json
  MEMBERS.csv  athletes for "members import" (MEMBERSID = athleteid, CLUB = the club's code)
  SCRIPT.csv   the writer calls for "results write"
  COUNTS.json  results, splits, relays, relay_splits, positions: what has a time
"""
import csv
import json
import sys
import xml.etree.ElementTree as ET

ROUNDS = {"TIM": 0, "PRE": 1, "SEM": 2, "FIN": 3}


def hundredths(text):
    """A Lenex swim time (HH:MM:SS.hh) in hundredths; 0 for none or NT."""
    if not text or text == "NT":
        return 0
    h, m, s = text.split(":")
    sec, hs = s.split(".")
    return ((int(h) * 60 + int(m)) * 60 + int(sec)) * 100 + int(hs)


def time_text(text):
    t = hundredths(text)
    if t == 0:
        return ""
    minutes, rest = divmod(t, 6000)
    sec, hs = divmod(rest, 100)
    return f"{minutes}:{sec:02d}.{hs:02d}" if minutes else f"{sec}.{hs:02d}"


def reaction(text):
    """Lenex gives hundredths with a sign ("+65"); stored as "+065"."""
    if not text:
        return ""
    sign = "-" if text.startswith("-") else "+"
    return sign + f"{abs(int(text)):03d}"


def main(lef, members_csv, script_csv, counts_json):
    root = ET.parse(lef).getroot()
    meet = root.find("MEETS/MEET")
    age_year = int(meet.find("AGEDATE").get("value")[:4])
    events = {}
    for session in meet.iter("SESSION"):
        for ev in session.iter("EVENT"):
            st = ev.find("SWIMSTYLE")
            count = int(st.get("relaycount"))
            style = (f"{count}x" if count > 1 else "") + f"{st.get('distance')} {st.get('stroke')}"
            events[ev.get("eventid")] = {"number": ev.get("number"), "round": ROUNDS.get(ev.get("round", "TIM"), 0),
                                         "style": style, "date": session.get("date")}

    athletes = {}
    member_rows = []
    for club in meet.iter("CLUB"):
        for a in club.iter("ATHLETE"):
            athletes[a.get("athleteid")] = a
            member_rows.append([a.get("athleteid"), a.get("lastname"), a.get("firstname"), a.get("birthdate"),
                                a.get("gender"), club.get("code")])

    counts = {"results": 0, "splits": 0, "relays": 0, "relay_splits": 0, "positions": 0}
    lines = []
    for club in meet.iter("CLUB"):
        for a in club.iter("ATHLETE"):
            lines.append(["MEMBER", a.get("athleteid")])
            for r in a.iter("RESULT"):
                ev = events[r.get("eventid")]
                if hundredths(r.get("swimtime")) == 0:
                    continue
                counts["results"] += 1
                lines.append(["RESULT", ev["style"], ev["number"], reaction(r.get("reactiontime")), ev["date"], "0",
                              r.get("place", "0") if r.get("place", "0").isdigit() else "0",
                              time_text(r.get("swimtime")), str(ev["round"])])
                distances = set()
                for sp in r.iter("SPLIT"):
                    if hundredths(sp.get("swimtime")) > 0 and int(sp.get("distance")) > 0:
                        distances.add(sp.get("distance"))
                        lines.append(["SPLIT", time_text(sp.get("swimtime")), sp.get("distance")])
                counts["splits"] += len(distances)
        relays = club.find("RELAYS")
        if relays is None:
            continue
        lines.append(["CLUB", club.get("code")])
        for relay in relays.findall("RELAY"):
            for r in relay.iter("RESULT"):
                ev = events[r.get("eventid")]
                if hundredths(r.get("swimtime")) == 0:
                    continue
                positions = [p for p in r.iter("RELAYPOSITION") if p.get("athleteid") in athletes]
                sexes = {athletes[p.get("athleteid")].get("gender") for p in positions}
                sex = sexes.pop() if len(sexes) == 1 else "X"
                ages = [age_year - int(athletes[p.get("athleteid")].get("birthdate")[:4]) for p in positions]
                counts["relays"] += 1
                lines.append(["RELAY", relay.get("number"), sex, str(min(ages, default=0)), str(max(ages, default=99)),
                              ev["date"], "0", time_text(r.get("swimtime")), str(ev["round"]), ev["number"],
                              ev["style"]])
                distances = set()
                for sp in r.iter("SPLIT"):
                    if hundredths(sp.get("swimtime")) > 0 and int(sp.get("distance")) > 0:
                        distances.add(sp.get("distance"))
                        lines.append(["RSPLIT", time_text(sp.get("swimtime")), sp.get("distance")])
                counts["relay_splits"] += len(distances)
                legs = set()
                for p in positions:
                    legs.add(p.get("number"))
                    lines.append(["POSITION", p.get("number"), p.get("athleteid"), reaction(p.get("reactiontime"))])
                counts["positions"] += len(legs)

    with open(members_csv, "w", newline="", encoding="utf-8") as f:
        w = csv.writer(f)
        w.writerow(["MEMBERSID", "LASTNAME", "FIRSTNAME", "BIRTHDATE", "SEX", "CLUB"])
        w.writerows(member_rows)
    with open(script_csv, "w", newline="", encoding="utf-8") as f:
        csv.writer(f, lineterminator="\n").writerows(lines)
    with open(counts_json, "w", encoding="utf-8") as f:
        json.dump(counts, f)


if __name__ == "__main__":
    main(*sys.argv[1:5])
