#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zirmel developers
"""Builds the swimming data files the program carries from the public reference data.

Usage: make_swim_data.py DATA_DIR OUT_DIR

DATA_DIR holds points/, records/ and nations/ (see resources/README.md for their sources).
Writes ips_base_times.csv, world_aquatics_base_times.csv, OXAPOINTSDATA_ZOD1001 and
OXANATIONREGIONSTATEDATA into OUT_DIR. The output is deterministic; run it again after the
reference data changes and commit the result.
"""

import csv
import os
import sys

DATA, OUT = sys.argv[1], sys.argv[2]


def read_csv(rel):
    with open(os.path.join(DATA, rel), newline='', encoding='utf-8') as f:
        return list(csv.DictReader(f))


# ---------------------------------------------------------------------------------------------
# IPS base-time blocks
# ---------------------------------------------------------------------------------------------

# Slot -> (relay swimmers, stroke, metres per leg), in the order of the IPS slot list.
SLOTS = [
    (1, 'FREE', 50), (1, 'FREE', 100), (1, 'FREE', 200), (1, 'FREE', 400), (1, 'FREE', 800),
    (1, 'FREE', 1500),
    (1, 'BACK', 50), (1, 'BACK', 100), (1, 'BACK', 200),
    (1, 'BREAST', 50), (1, 'BREAST', 100), (1, 'BREAST', 200),
    (1, 'FLY', 50), (1, 'FLY', 100), (1, 'FLY', 200),
    (1, 'MEDLEY', 100), (1, 'MEDLEY', 200), (1, 'MEDLEY', 400),
    (4, 'FREE', 50), (4, 'FREE', 100), (4, 'FREE', 200),
    (10, 'FREE', 50), (10, 'FREE', 100),
    (4, 'BACK', 50), (4, 'BACK', 100), (4, 'BACK', 200),
    (4, 'BREAST', 50), (4, 'BREAST', 100), (4, 'BREAST', 200),
    (4, 'FLY', 50), (4, 'FLY', 100), (4, 'FLY', 200),
    (4, 'MEDLEY', 50), (4, 'MEDLEY', 100),
]

# The base times quoted for the 2002 short-course block: slot -> (men, women).
QUOTED_2002_SC = {1: (21.35, 24.38), 2: (47.05, 53.06), 6: (873.06, 956.01), 16: (53.56, 60.16),
                  20: (191.00, 216.00), 22: (213.50, 243.80)}

# Long-course world records on 1 January of each year: (year, sex, stroke, metres) -> seconds.
lcm = {}
for r in read_csv('records/world_records_LCM_as_of_jan1_2001-2017.csv'):
    if r['relay_count'] == '1':
        lcm[(int(r['year']), r['sex'], r['stroke'], int(r['distance']))] = float(r['wr_seconds'])

# Short course against long course, event by event, from today's records of both courses.
current = {}
for r in read_csv('records/world_records_current_2026-03.csv'):
    if r['relay_count'] == '1':
        current[(r['course'], r['sex'], r['stroke'], int(r['distance']))] = float(r['wr_seconds'])


def course_factor(sex, stroke, metres):
    return current[('SCM', sex, stroke, metres)] / current[('LCM', sex, stroke, metres)]


# The margin of the quoted individual rows over the short-course record of their time, estimated
# as the long-course record on 1 January 2002 times the course factor; one mean per sex.
margin = {}
for i, sex in enumerate('MF'):
    ratios = []
    for slot in (1, 2, 6):
        _, stroke, metres = SLOTS[slot - 1]
        estimate = lcm[(2002, sex, stroke, metres)] * course_factor(sex, stroke, metres)
        ratios.append(QUOTED_2002_SC[slot][i] / estimate)
    margin[sex] = sum(ratios) / len(ratios)

# 100 m medley exists only in short course: a share of the 200 m medley, from today's records.
IM100_SHARE = {sex: current[('SCM', sex, 'MEDLEY', 100)] / current[('SCM', sex, 'MEDLEY', 200)]
               for sex in 'MF'}


def yards_factor(metres):
    # The yards course scores 500 yd in the 400 slot, 1000 yd in the 800 slot, 1650 yd in the
    # 1500 slot; the base scales with the length actually swum.
    yards = {400: 500, 800: 1000, 1500: 1650}.get(metres, metres)
    return yards * 0.9144 / metres


def individual(year, course, sex, stroke, metres):
    if stroke == 'MEDLEY' and metres == 100:
        if course == 'LC':
            return 0.0
        return individual(year, course, sex, 'MEDLEY', 200) * IM100_SHARE[sex]
    base = lcm[(year, sex, stroke, metres)] * margin[sex]
    if course == 'SC':
        base *= course_factor(sex, stroke, metres)
    return base


def block(year, course):
    if course == 'SCY':
        # The yards block follows its year's short-course block, quoted values included.
        rows = []
        for (y, c, slot, name, men, women, kind) in block(year, 'SC'):
            factor = yards_factor(SLOTS[slot - 1][2])
            rows.append((y, 'SCY', slot, name, men * factor, women * factor,
                         kind if kind == 'none' else 'approx'))
        return rows
    rows = []
    for slot, (swimmers, stroke, metres) in enumerate(SLOTS, start=1):
        values, kind = [], 'approx'
        for i, sex in enumerate('MF'):
            if (year, course) == (2002, 'SC') and slot in QUOTED_2002_SC:
                values.append(QUOTED_2002_SC[slot][i])
                kind = 'exact'
                continue
            if swimmers == 1:
                v = individual(year, course, sex, stroke, metres)
            elif stroke == 'MEDLEY':
                legs = [individual(year, course, sex, s, metres) for s in ('BACK', 'BREAST', 'FLY', 'FREE')]
                v = sum(legs)
            else:
                leg_slot = SLOTS.index((1, stroke, metres)) + 1
                if (year, course) == (2002, 'SC') and leg_slot in QUOTED_2002_SC:
                    v = swimmers * QUOTED_2002_SC[leg_slot][i]
                    kind = 'multiple'
                else:
                    v = swimmers * individual(year, course, sex, stroke, metres)
            values.append(v)
        if all(v == 0 for v in values):
            kind = 'none'
        rows.append((year, course, slot, event_name(slot), values[0], values[1], kind))
    return rows


def event_name(slot):
    swimmers, stroke, metres = SLOTS[slot - 1]
    return (f'{swimmers}x' if swimmers > 1 else '') + f'{metres} {stroke}'


BLOCKS = [(2001, 'LC'), (2001, 'SC'), (2001, 'SCY'), (2002, 'LC'), (2002, 'SC'), (2002, 'SCY')]
for y in range(2003, 2009):
    BLOCKS += [(y, 'LC'), (y, 'SC')]
BLOCKS.append((2009, 'SC'))

with open(os.path.join(OUT, 'ips_base_times.csv'), 'w', newline='\n', encoding='utf-8') as f:
    f.write('# IPS base times in seconds per block (year, course) and slot; kind: exact = quoted value,\n')
    f.write('# multiple = relay slot as a multiple of a quoted value, approx = approximation, none = no base.\n')
    f.write(f'# Margins over the short-course records used for approx: men {margin["M"]:.5f}, '
            f'women {margin["F"]:.5f}. Built by make_swim_data.py.\n')
    f.write('year,course,slot,event,men,women,kind\n')
    for y, c in BLOCKS:
        for row in block(y, c):
            f.write(f'{row[0]},{row[1]},{row[2]},{row[3]},{row[4]:.2f},{row[5]:.2f},{row[6]}\n')

# ---------------------------------------------------------------------------------------------
# World Aquatics base times
# ---------------------------------------------------------------------------------------------

with open(os.path.join(OUT, 'world_aquatics_base_times.csv'), 'w', newline='\n', encoding='utf-8') as f:
    f.write('year,course,sex,distance,stroke,relay_count,base_seconds\n')
    rows = read_csv('points/world_aquatics_base_times_all.csv')
    rows.sort(key=lambda r: (int(r['year']), r['course'], r['sex'], r['stroke'], int(r['relay_count']),
                             int(r['distance'])))
    for r in rows:
        f.write(','.join(r[k] for k in ('year', 'course', 'sex', 'distance', 'stroke', 'relay_count',
                                        'base_seconds')) + '\n')

# ---------------------------------------------------------------------------------------------
# DSV performance table 2001: the long-course world records on 1 January 2001
# ---------------------------------------------------------------------------------------------

lcm_all = {}
for r in read_csv('records/world_records_LCM_as_of_jan1_2001-2017.csv'):
    if r['year'] == '2001':
        lcm_all[(r['sex'], r['stroke'], int(r['distance']), int(r['relay_count']))] = float(r['wr_seconds'])

DSV_KEYS = ([('fr', m) for m in (50, 100, 200, 400, 1500)] + [('br', m) for m in (50, 100, 200)]
            + [('de', m) for m in (50, 100, 200)] + [('ba', m) for m in (50, 100, 200)]
            + [('me', m) for m in (100, 200, 400)] + [('fr', 300), ('fr', 800), ('fr', 1000)])
DSV_RELAYS = [('fr', 50), ('fr', 100), ('fr', 200), ('me', 50), ('me', 100)]
STROKE = {'fr': 'FREE', 'br': 'BREAST', 'de': 'FLY', 'ba': 'BACK', 'me': 'MEDLEY'}


def time_text(seconds):
    hundredths = round(seconds * 100)
    minutes, rest = divmod(hundredths, 6000)
    return (f'{minutes}:{rest // 100:02d}.{rest % 100:02d}' if minutes else f'{rest // 100}.{rest % 100:02d}')


lines = ['[Header]', 'ShortnameVersion=DSV 2001', 'Formula=DSV',
         'Info=Base times: the long-course world records standing on 1 January 2001. '
         'Keys without a value have no base (no points).']
for section, sex in (('Men', 'M'), ('Women', 'F')):
    lines += ['', f'[{section}]']
    for abbr, metres in DSV_KEYS:
        v = lcm_all.get((sex, STROKE[abbr], metres, 1))
        lines.append(f'{metres}_{abbr}=' + (time_text(v) if v else ''))
    for abbr, metres in DSV_RELAYS:
        v = lcm_all.get((sex, STROKE[abbr], metres, 4))
        lines.append(f'4_{metres}_{abbr}=' + (time_text(v) if v else ''))
with open(os.path.join(OUT, 'OXAPOINTSDATA_ZOD1001'), 'wb') as f:
    f.write(('\r\n'.join(lines) + '\r\n').encode('cp1252'))

# ---------------------------------------------------------------------------------------------
# Nations, postal prefixes, states and regions
# ---------------------------------------------------------------------------------------------

nations = read_csv('nations/nations.csv')
ioc = sorted((r for r in nations if r['ioc']), key=lambda r: r['ioc'])
ioc_codes = {r['ioc'] for r in ioc}
historic = [r for r in read_csv('nations/sdif_country_codes_004.csv')
            if r['same_code_is_current_ioc'] == 'no' and r['code'] not in ioc_codes]
subdivisions = read_csv('nations/subdivisions_iso3166-2.csv')


def section(name, pairs):
    return [f'[{name}]'] + [f'{k}={v}' for k, v in pairs] + ['']


def states(country, types=None, local=True):
    rows = [r for r in subdivisions if r['country'] == country and (types is None or r['type'] in types)]
    return [(r['short_code'], r['name'] if local else r['name']) for r in rows]


out = []
out += section('NATIONS', sorted([(r['ioc'], r['short_name_en']) for r in ioc]
                                 + [(r['code'], r['name']) for r in historic]))
out += section('NATIONS_DE', [(r['ioc'], r['short_name_de']) for r in ioc])
alpha2 = sorted(nations, key=lambda r: r['iso_alpha2'])
out += section('POSTCODES', [(r['iso_alpha2'], r['short_name_en']) for r in alpha2])
out += section('POSTCODES_DE', [(r['iso_alpha2'], r['short_name_de']) for r in alpha2])
out += section('NATIONS_POSTCODES', [(r['ioc'], r['iso_alpha2']) for r in ioc])
out += section('REGIONS_USA', [(r['code'], r['name']) for r in read_csv('nations/usa_swimming_lsc_codes_002.csv')])
out += section('STATES_AUS', states('AU'))
out += section('STATES_AUT', states('AT'))
out += section('STATES_CAN', states('CA'))
out += section('STATES_FRA', states('FR', {'Metropolitan department', 'Overseas department'}))
out += section('STATES_GBR', states('GB'))
out += section('STATES_GER', states('DE'))
out += section('STATES_IRL', states('IE', {'County'}))
out += section('STATES_SUI', states('CH'))
out += section('STATES_USA', states('US'))
out += section('REGISTRATIONS_SUI', [('SW', 'SWISS SWIMMING'), ('SWK', 'SWISS SWIMMING (Kids)'),
                                     ('SD', 'SWISS DIVING'), ('WP', 'SWISS WATERPOLO'),
                                     ('SY', 'SWISS SYNCHRO')])
with open(os.path.join(OUT, 'OXANATIONREGIONSTATEDATA'), 'wb') as f:
    f.write('\r\n'.join(out).encode('cp1252'))
