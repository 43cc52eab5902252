#!/usr/bin/env python3
"""Writes composition_table.inc beside this script from Python's Unicode database: every
canonical pair of the Basic Multilingual Plane that composes into one character (composition
exclusions left out), and the canonical combining class of every BMP character that has one.
The output is committed, so the build never needs Python:
    python3 platform/text/make_composition_table.py
"""
import os
import unicodedata

pairs = []
for cp in range(0x10000):
    c = chr(cp)
    d = unicodedata.decomposition(c)
    if not d or d.startswith('<'):
        continue
    parts = [int(x, 16) for x in d.split()]
    if len(parts) != 2 or max(parts) > 0xFFFF:
        continue
    if unicodedata.normalize('NFC', chr(parts[0]) + chr(parts[1])) != c:
        continue  # an exclusion: never composed
    pairs.append((parts[0], parts[1], cp))
pairs.sort()

classes = []  # (first, last, class) runs
for cp in range(0x10000):
    if 0xD800 <= cp <= 0xDFFF:
        continue
    cc = unicodedata.combining(chr(cp))
    if not cc:
        continue
    if classes and classes[-1][1] == cp - 1 and classes[-1][2] == cc:
        classes[-1][1] = cp
    else:
        classes.append([cp, cp, cc])

here = os.path.dirname(os.path.abspath(__file__))
with open(os.path.join(here, 'composition_table.inc'), 'w') as out:
    out.write(f'// Made by make_composition_table.py from Unicode {unicodedata.unidata_version}. Do not edit.\n')
    out.write('constexpr CompositionPair kCompositionPairs[] = {\n')
    for first, second, composed in pairs:
        out.write(f'    {{0x{first:04X}, 0x{second:04X}, 0x{composed:04X}}},\n')
    out.write('};\n\nconstexpr CombiningClassRun kCombiningClasses[] = {\n')
    for first, last, cc in classes:
        out.write(f'    {{0x{first:04X}, 0x{last:04X}, {cc}}},\n')
    out.write('};\n')
print(f'{len(pairs)} pairs, {len(classes)} class runs')
