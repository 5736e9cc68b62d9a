#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zirmel developers
"""Whole command-line processes beside their yardsticks, on a generated club database:

- `members list` and `rankings` (top 50) beside the sqlite3 shell running the equivalent query;
- `reorg` of the generated database (goal: under 2 s);
- `generate` beside a plain Python sqlite3 script inserting the same rows into the same tables
  (goal: within 1.5 times);
- that the read-only commands leave the file's bytes unchanged.

    python3 bench/cli_vs_sqlite.py [BUILD_DIR] [--members 3000 --meets 500 --results 200000]

Each figure is the best of five runs. Needs the sqlite3 shell (Debian package sqlite3).
"""
import argparse
import hashlib
import os
import random
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import time


def best_of(command, runs=5, env=None):
    best = None
    for _ in range(runs):
        start = time.perf_counter()
        done = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, env=env)
        elapsed = time.perf_counter() - start
        if done.returncode != 0:
            sys.exit(f"{' '.join(command)} failed: {done.stderr.decode(errors='replace')}")
        best = elapsed if best is None else min(best, elapsed)
    return best


def digest(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def python_generate(schema_db, target, members, meets, results):
    """Inserts as many rows as `generate` writes into the tables of an empty club database, one
    prepared statement per table inside one transaction, with values of the same kinds."""
    shutil.copy(schema_db, target)
    rnd = random.Random(1)
    con = sqlite3.connect(target)
    # The program's name order: case-insensitive; indexes on names need it to insert.
    con.create_collation("NAMES", lambda a, b: (a.casefold() > b.casefold()) - (a.casefold() < b.casefold()))
    con.execute("begin")
    con.executemany(
        "insert into MEMBERS (MEMBERSID,LASTNAME,FIRSTNAME,BIRTHDATE,BIRTHDAYINYEAR,SEX,NATION,STREET,ZIP,PLACE,"
        "ADDRESSNATION,PHONEP,EMAIL,CLUBSID1,GROUPS,ROLESID1,ROLESID2,ROLESID3,REGISTRATIONID,ENTRYDATE,ACTIVE,FEEPAYED)"
        " values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
        ((i, f"Name{rnd.randrange(400)}", f"Vorname{rnd.randrange(200)}", 30000 + rnd.randrange(20000),
          rnd.randrange(366), rnd.randrange(2), "SUI", f"Strasse {rnd.randrange(120)}", "8000", "Zürich", "CH",
          "044 123 4567", f"m{i}@example.org", 1, "A,B", 0, 0, 0, str(100000 + i), 36000, 1, 1)
         for i in range(1, members + 1)))
    con.executemany(
        "insert into MEETS (MEETSID,NAME,PLACE,NATION,MINDATE,MAXDATE,POOL,MEETTYPE,MEETSTATE) values (?,?,?,?,?,?,?,?,?)",
        ((i, f"Meeting {i}", "Zürich", "SUI", 36000 + i * 18, 36001 + i * 18, i % 2, 0, 0) for i in range(1, meets + 1)))
    splits = []
    rows = []
    for i in range(1, results + 1):
        total = 6000 + rnd.randrange(30000)
        rows.append((i, rnd.randrange(1, members + 1), rnd.randrange(1, meets + 1), rnd.randrange(1, 40),
                     rnd.randrange(1, 40), 0, 36000 + rnd.randrange(9000), total + 100, 1, total, 0,
                     rnd.randrange(1, 24), "+075"))
        if total > 20000:
            splits.extend((i, d, total * d // 200) for d in (50, 100, 150))
    con.executemany(
        "insert into RESULTS (RESULTSID,MEMBERSID,MEETSID,STYLESID,EVENTNUMB,EVENTTYP,EVENTDATE,ENTRYTIME,"
        "ENTRYTIMEPOOL,TOTALTIME,RESULTTYP,RANK,REACTIONTIME) values (?,?,?,?,?,?,?,?,?,?,?,?,?)", rows)
    con.executemany("insert into SPLITS (RESULTSID,DISTANCE,SPLITTIME) values (?,?,?)", splits)
    con.commit()
    con.close()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build", nargs="?", default="build")
    parser.add_argument("--members", type=int, default=3000)
    parser.add_argument("--meets", type=int, default=500)
    parser.add_argument("--results", type=int, default=200000)
    args = parser.parse_args()
    cli = os.path.abspath(os.path.join(args.build, "bin", "zirmel-cli"))
    if not shutil.which("sqlite3"):
        sys.exit("the sqlite3 shell is needed (apt install sqlite3)")

    with tempfile.TemporaryDirectory() as work:
        env = dict(os.environ, XDG_CONFIG_HOME=os.path.join(work, "config"))
        db = os.path.join(work, "club.db")
        sizes = ["--members", str(args.members), "--meets", str(args.meets), "--results", str(args.results)]

        generated = os.path.join(work, "generated.db")

        def generate():
            for f in (generated, generated + "-wal", generated + "-shm"):
                if os.path.exists(f):
                    os.remove(f)
            subprocess.run([cli, "generate", generated, *sizes], check=True, stdout=subprocess.DEVNULL, env=env)

        best_generate = None
        for _ in range(3):
            start = time.perf_counter()
            generate()
            elapsed = time.perf_counter() - start
            best_generate = elapsed if best_generate is None else min(best_generate, elapsed)
        shutil.copy(generated, db)

        empty = os.path.join(work, "empty.db")
        subprocess.run([cli, "init", empty], check=True, stdout=subprocess.DEVNULL, env=env)
        best_python = None
        for _ in range(3):
            target = os.path.join(work, "python.db")
            if os.path.exists(target):
                os.remove(target)
            start = time.perf_counter()
            python_generate(empty, target, args.members, args.meets, args.results)
            elapsed = time.perf_counter() - start
            best_python = elapsed if best_python is None else min(best_python, elapsed)

        # A first read-only command must not change the file (no filter rows, no views, no WAL).
        before = digest(db)
        members_cli = best_of([cli, "--db", db, "members", "list"], env=env)
        rankings_cli = best_of([cli, "--db", db, "rankings", "--style", "100 FREE", "--count", "50"], env=env)
        unchanged = digest(db) == before

        # The same rows as the commands print (points aside), names in the shell's nocase order.
        members_sql = ("select m.MEMBERSID, m.LASTNAME, m.FIRSTNAME, date(m.BIRTHDATE + 2415018.5), "
                       "case m.SEX when 0 then 'M' else 'F' end, c.CODE, m.GROUPS, m.ACTIVE "
                       "from MEMBERS m left join CLUBS c on c.CLUBSID = m.CLUBSID1 "
                       "order by m.LASTNAME collate nocase, m.FIRSTNAME collate nocase")
        rankings_sql = ("select m.LASTNAME || ' ' || m.FIRSTNAME, c.NAME, min(r.TOTALTIME) as T, r.EVENTDATE, e.NAME "
                        "from RESULTS r join MEMBERS m on m.MEMBERSID = r.MEMBERSID join MEETS e on e.MEETSID = r.MEETSID "
                        "left join CLUBS c on c.CLUBSID = m.CLUBSID1 "
                        "where r.STYLESID = (select STYLESID from STYLES where RELAYCOUNT = 0 and DISTANCE = 3 and STROKE = 0) "
                        "and r.RESULTTYP = 0 and r.TOTALTIME > 0 group by r.MEMBERSID order by T limit 50")
        members_shell = best_of(["sqlite3", "-readonly", db, members_sql])
        rankings_shell = best_of(["sqlite3", "-readonly", db, rankings_sql])

        reorg = best_of([cli, "--db", db, "reorg"], runs=3, env=env)

        print(f"database: {args.members} members, {args.meets} meets, {args.results} results")
        print(f"members list     zirmel-cli {members_cli:6.3f} s   sqlite3 {members_shell:6.3f} s   "
              f"ratio {members_cli / members_shell:4.2f}")
        print(f"rankings top 50  zirmel-cli {rankings_cli:6.3f} s   sqlite3 {rankings_shell:6.3f} s   "
              f"ratio {rankings_cli / rankings_shell:4.2f}")
        print(f"reorg            zirmel-cli {reorg:6.3f} s   (goal < 2 s)")
        print(f"generate         zirmel-cli {best_generate:6.3f} s   python sqlite3 {best_python:6.3f} s   "
              f"ratio {best_generate / best_python:4.2f} (goal <= 1.5)")
        print(f"read-only commands left the file unchanged: {'yes' if unchanged else 'NO'}")
        return 0 if unchanged else 1


if __name__ == "__main__":
    sys.exit(main())
