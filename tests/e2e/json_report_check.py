#!/usr/bin/python3
"""vorncheck --json on the demo machine: the document follows its schema, and every finding
that --report prints is in it with the same test, file, level and text.

    json_report_check.py VORNCHECK DEMO_DIR SCHEMA
"""
import collections
import json
import os
import subprocess
import sys
import tempfile

import jsonschema


def report_findings(report):
    """(test, file, level text, text) of every finding row of --report's Versions and
    Validations views: a table starts with its file's path after an empty line, a finding row
    reads ' \\t<level>:\\t<text>' and is followed by its extended message."""
    found = collections.Counter()
    view = None
    path = None
    after_blank = False
    for line in report.split("\n"):
        if line in ("Versions", "Changes", "Validations"):
            view, path, after_blank = line.lower(), None, False
            continue
        if line == "":
            after_blank = True
            continue
        if after_blank:
            path, after_blank = line, False
            continue
        if view in ("versions", "validations") and path and line.startswith(" \t"):
            level, _, text = line[2:].partition(":\t")
            found[(view, path, level, text)] += 1
    return found


def main():
    vorncheck, demo, schema_file = sys.argv[1:4]
    with tempfile.TemporaryDirectory() as scratch:
        machine = os.path.join(scratch, "demo")
        subprocess.run([os.path.join(demo, "lay-out"), machine], check=True)
        json_file = os.path.join(scratch, "run.json")
        run = subprocess.run([vorncheck, "--machine", os.path.join(machine, "machine.ini"),
                              "--quiet", "--report", "--json", json_file],
                             capture_output=True, text=True, encoding="latin-1")
        if run.returncode > 3:
            sys.exit("vorncheck failed (%d): %s" % (run.returncode, run.stderr))
        with open(json_file, encoding="utf-8") as f:
            document = json.load(f)
    with open(schema_file, encoding="utf-8") as f:
        schema = json.load(f)
    jsonschema.validate(document, schema, cls=jsonschema.Draft202012Validator)

    expected = report_findings(run.stdout)
    if not expected:
        sys.exit("--report printed no finding: the demo should have several")
    got = collections.Counter((f["test"], f["file"], f["level_text"], f["text"])
                              for f in document["findings"])
    missing = expected - got
    if missing:
        sys.exit("findings of --report missing from the JSON report:\n" +
                 "\n".join(map(str, missing.elements())))
    if document["outcome"] != run.stdout.rstrip("\n").split("\n")[-1]:
        sys.exit("outcome %r differs from the last line of output" % document["outcome"])
    print("%d findings of --report found in the JSON report; schema valid" % sum(expected.values()))


if __name__ == "__main__":
    main()
