#!/usr/bin/python3
# SPDX-License-Identifier: Apache-2.0
"""Puts the licence line at the top of source, script and CMake files that lack it:
   scripts/spdx-header.py FILE..."""
import sys

LINE = "SPDX-License-Identifier: Apache-2.0"

for path in sys.argv[1:]:
    with open(path, encoding="utf-8") as f:
        text = f.read()
    if LINE in "".join(text.splitlines(keepends=True)[:3]):
        continue
    comment = "// " if path.endswith((".cpp", ".h")) else "# "
    lines = text.splitlines(keepends=True)
    at = 1 if lines and lines[0].startswith("#!") else 0
    lines.insert(at, comment + LINE + "\n")
    with open(path, "w", encoding="utf-8") as f:
        f.write("".join(lines))
