#!/usr/bin/env python3
"""A bank through LibreOffice Calc and back, as an author's spreadsheet would take it.

Makes a bank whose answers look like numbers, dates, times, percentages, truth values
and formulas, exports it with qst as .ods, .xlsx and CSV, lets Calc (headless, in
Hungarian, with its defaults; for the CSV the import dialog's defaults, with dates,
times, amounts and formulas recognised) open and save each, imports what Calc saved
and compares it with the bank byte for byte.

    calc_roundtrip.py QST [--fixtures DIR]

--fixtures writes the bank and the files Calc saved into DIR, for the unit tests.
Exit status: 0 all came back the same, 1 one did not, 77 no LibreOffice here.
"""
import argparse
import random
import shutil
import subprocess
import sys
import tempfile
import time
from pathlib import Path

LOOKALIKES = [
    "93 000", "0012", "+36", "1e5", "7:1", "3.14", "=A1", '=HYPERLINK("http://x","y")',
    "'idézet", "''kettő", "50%", "1/2", "IGAZ", "igaz", "március 15.", "1848", "-",
    "2024.03.14.", "1,5", " 12", "(5)", "1-2", "1.5", "0,5", "TRUE", "x  y", "  elöl",
    "hátul  ", "@x", "-5", "12:30", "1 000 000", "5 000 Ft", "3,14%", "1e-3", "0x1F",
    "#N/A", "Jan 5", "árvíztűrő tükörfúrógép", "_x0041_ szöveg", "a\tb",
    "vezérlő\x01jel", '< <b>félkövér</b> & "idéz" >', "=SUM(1,2)", "-1,5e3", "10.5%",
    "2:30:15", "1/4/2024", "hamis", "Ft 5", "12,-", "+", "'", "00:00",
]
PRIZES = ["0 Ft", "5 000 Ft", "10 000 Ft", "20 000 Ft", "50 000 Ft", "100 000 Ft",
          "200 000 Ft", "300 000 Ft", "500 000 Ft", "800 000 Ft", "1 500 000 Ft",
          "3 000 000 Ft", "5 000 000 Ft", "10 000 000 Ft", "20 000 000 Ft", "40 000 000 Ft"]

# Calc's own settings: Hungarian, nothing else changed.
PROFILE = """<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry" xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<item oor:path="/org.openoffice.Setup/L10N"><prop oor:name="ooSetupSystemLocale" oor:op="fuse"><value>hu-HU</value></prop></item>
<item oor:path="/org.openoffice.Setup/L10N"><prop oor:name="ooLocale" oor:op="fuse"><value>hu-HU</value></prop></item>
</oor:items>
"""
# The CSV import dialog as it comes (comma, '"', UTF-8, from line 1, standard columns),
# in Hungarian (1038), dates, times and amounts recognised and formulas evaluated; saved as
# shown.
CSV_IN = "CSV:44,34,76,1,,1038,false,true,true,false,false,,true"
CSV_OUT = "csv:Text - txt - csv (StarCalc):44,34,76,1,,1038,false,true,true,false,false"


def bank():
    """The bank's lines: every look-alike as a correct and as a wrong answer, a
    question over two lines, raw texts with line feeds, ordering questions."""
    rng = random.Random(20260)
    lines = ["15", "[Nyeremenyek]"] + PRIZES
    lines += ["[0]", "2", "Tedd sorrendbe!;1848;", "0012;7:1;=A1;93 000;",
              "Nyers\nsorkérdés;", "=1;+2;"]
    levels = {k: [] for k in range(1, 16)}
    for i, answer in enumerate(LOOKALIKES * 3):
        wrong = rng.sample(LOOKALIKES, 3)
        position = 1 + i % 4
        answers = wrong[:position - 1] + [answer] + wrong[position - 1:]
        second = LOOKALIKES[(i * 7) % len(LOOKALIKES)] if i % 3 == 0 else ""
        levels[1 + i % 15].append(
            "%d;%d. kérdés: mennyi?;%s;" % (position, i, second) + "\r\n" + ";".join(answers) + ";")
    levels[3].append("2;Sor\ntörés a kérdésben;második;\r\nx;y\nz;w;v;")
    for level in range(1, 16):
        lines += ["[%d]" % level, str(len(levels[level]))] + levels[level]
    return ("\r\n".join(lines) + "\r\n").encode("cp1250")


def calc(profile, source, target_dir, convert_to, infilter=None):
    args = ["soffice", "--headless", "--norestore",
            "-env:UserInstallation=" + profile.as_uri()]
    if infilter:
        args.append("--infilter=" + infilter)
    args += ["--convert-to", convert_to, "--outdir", str(target_dir), str(source)]
    subprocess.run(args, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                   timeout=300)
    return target_dir / source.name


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("qst")
    parser.add_argument("--fixtures")
    options = parser.parse_args()
    if not shutil.which("soffice"):
        print("no LibreOffice (soffice) here: skipped")
        return 77
    qst = options.qst
    with tempfile.TemporaryDirectory() as folder:
        work = Path(folder)
        profile = work / "profile"
        (profile / "user").mkdir(parents=True)
        (profile / "user" / "registrymodifications.xcu").write_text(PROFILE)
        original = work / "bank.qst"
        original.write_bytes(bank())
        saved = work / "calc"
        saved.mkdir()
        failed = 0
        for suffix, convert_to, infilter in (("ods", "ods", None),
                                             ("xlsx", "xlsx:Calc MS Excel 2007 XML", None),
                                             ("csv", CSV_OUT, CSV_IN)):
            table = work / ("bank." + suffix)
            subprocess.run([qst, "export", str(original), "-o", str(table)], check=True)
            start = time.monotonic()
            back = calc(profile, table, saved, convert_to, infilter)
            took = time.monotonic() - start
            imported = work / ("back-" + suffix + ".qst")
            result = subprocess.run([qst, "import", str(back), "-o", str(imported)],
                                    capture_output=True, text=True)
            same = result.returncode == 0 and imported.read_bytes() == original.read_bytes()
            print("%s: %s (Calc %.1f s)" % (suffix, "the same, byte for byte" if same
                                            else "DIFFERENT", took))
            if not same:
                failed = 1
                print(result.stderr, end="")
                if imported.exists():
                    subprocess.run([qst, "diff", str(original), str(imported)])
            if options.fixtures:
                shutil.copy(back, Path(options.fixtures) / ("calc-saved." + suffix))
        if options.fixtures:
            shutil.copy(original, Path(options.fixtures) / "calc-bank.qst")
        return failed


if __name__ == "__main__":
    sys.exit(main())
