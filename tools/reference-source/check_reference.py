#!/usr/bin/env python3
"""Checks the reference library's CSV source for the problems the compiler rejects, and a few it cannot see
(a tannic white, a fortified at table-wine strength). Prints counts and shares.

Usage: check_reference.py [data/reference directory]
"""

import csv
import os
import sys

MAX_NAME = 47
MAX_CONTACT = 60
MAX_TEXT = 1999
TYPES = ("red", "white", "sparkling", "fortified")
CONTACT_FIELDS = ("title", "address1", "address2", "phone", "fax", "email", "winemaker", "established",
                  "cases_per_year", "open", "web")
ALCOHOL = {"white": (10.5, 13.5), "red": (13.0, 15.5), "sparkling": (11.0, 13.8), "fortified": (17.5, 20.5)}
HEADERS = {
    "regions.csv": ["region"],
    "wineries.csv": ["winery", "region", "title", "address1", "address2", "phone", "fax", "email", "winemaker",
                     "established", "cases_per_year", "open", "web", "description"],
    "wines.csv": ["wine", "winery", "label", "variety", "type", "rating", "merit", "valued_vintage", "value",
                  "reference_year", "label_id", "brief_notes", "partaker_notes", "winemaker_notes"],
    "vintages.csv": ["wine", "vintage", "peak", "merit", "gold", "silver", "bronze", "trophies", "alcohol"],
}


def scramble_problem(field):
    """Why a contact field would not read back after scrambling (None when it would)."""
    if field == "":
        return None
    if field == "1":
        return 'is "1", which is stored as "0" and reads as empty'
    for c in field:
        if not 0x20 <= ord(c) <= 0x7E:
            return "has a character outside printable ASCII"
    stored = [ord(c) ^ (i % 16) for i, c in enumerate(field, 1)]
    if stored[0] <= 0x20 or stored[0] == 0x7F:
        return "first character is stored as a blank or control character and would be trimmed"
    if stored[-1] <= 0x20 or stored[-1] == 0x7F:
        return "last character is stored as a blank or control character and would be trimmed"
    if any(b in (0x00, 0x0A, 0x0D) for b in stored):
        return "a character is stored as a line break"
    return None


def cp1252_ok(text):
    try:
        text.encode("cp1252")
        return True
    except UnicodeEncodeError:
        return False


def read(path, name, problems):
    with open(os.path.join(path, name), encoding="utf-8", newline="") as f:
        rows = list(csv.reader(f))
    if not rows or rows[0] != HEADERS[name]:
        problems.append("%s: header is %r" % (name, rows[0] if rows else None))
        return []
    body = rows[1:]
    for i, row in enumerate(body, 2):
        if len(row) != len(HEADERS[name]):
            problems.append("%s line-record %d: %d fields" % (name, i, len(row)))
    return [dict(zip(HEADERS[name], row)) for row in body if len(row) == len(HEADERS[name])]


def as_int(text, what, problems):
    try:
        return int(text)
    except ValueError:
        problems.append("%s: %r is not a whole number" % (what, text))
        return None


def check(path, verbose=False):
    problems = []
    regions = read(path, "regions.csv", problems)
    wineries = read(path, "wineries.csv", problems)
    wines = read(path, "wines.csv", problems)
    vintages = read(path, "vintages.csv", problems)

    region_names = [r["region"] for r in regions]
    if len(set(region_names)) != len(region_names):
        problems.append("regions: duplicate names")
    for name in region_names:
        if len(name) > MAX_NAME or len(name.split()) < 3 or not name.startswith("AUS ") or not cp1252_ok(name):
            problems.append("region %r: bad name" % name)

    winery_names = [w["winery"] for w in wineries]
    if len(set(winery_names)) != len(winery_names):
        problems.append("wineries: duplicate names")
    region_set = set(region_names)
    for w in wineries:
        if len(w["winery"]) > MAX_NAME or not w["winery"] or not cp1252_ok(w["winery"]):
            problems.append("winery %r: bad name" % w["winery"])
        if w["region"] not in region_set:
            problems.append("winery %r: unknown region %r" % (w["winery"], w["region"]))
        for field in CONTACT_FIELDS:
            value = w[field]
            if len(value) > MAX_CONTACT:
                problems.append("winery %r: %s longer than %d" % (w["winery"], field, MAX_CONTACT))
            why = scramble_problem(value)
            if why:
                problems.append("winery %r: %s %r %s" % (w["winery"], field, value, why))
            if "\n" in value or "\r" in value:
                problems.append("winery %r: %s has a line break" % (w["winery"], field))
        if len(w["description"]) > MAX_TEXT or not cp1252_ok(w["description"]):
            problems.append("winery %r: description too long or not 8-bit" % w["winery"])

    winery_set = set(winery_names)
    wine_type = {}
    wine_va = {}
    keys = []
    for x in wines:
        k = as_int(x["wine"], "wine key", problems)
        if k is None:
            continue
        keys.append(k)
        what = "wine %d" % k
        wine_type[k] = x["type"]
        if x["winery"] not in winery_set:
            problems.append("%s: unknown winery %r" % (what, x["winery"]))
        for field in ("label", "variety"):
            if not x[field] or len(x[field]) > MAX_NAME or not cp1252_ok(x[field]):
                problems.append("%s: bad %s %r" % (what, field, x[field]))
        if x["type"] not in TYPES:
            problems.append("%s: bad type %r" % (what, x["type"]))
        rating = as_int(x["rating"], what + " rating", problems)
        merit = as_int(x["merit"], what + " merit", problems)
        if rating is not None and not 80 <= rating <= 98:
            problems.append("%s: rating %d outside 80..98" % (what, rating))
        if merit is not None and merit != 0 and not 80 <= merit <= 98:
            problems.append("%s: merit %d" % (what, merit))
        if x["valued_vintage"] == "NV":
            wine_va[k] = None
        else:
            wine_va[k] = as_int(x["valued_vintage"], what + " valued vintage", problems)
        try:
            value = float(x["value"])
            if not 0 <= value <= 5000 or "." not in x["value"] or len(x["value"].split(".")[1]) != 2:
                problems.append("%s: value %r" % (what, x["value"]))
        except ValueError:
            problems.append("%s: value %r" % (what, x["value"]))
        ref = as_int(x["reference_year"], what + " reference year", problems)
        if ref is not None and not 2018 <= ref <= 2025:
            problems.append("%s: reference year %d" % (what, ref))
        if x["label_id"] not in ("0", str(k)):
            problems.append("%s: label id %r" % (what, x["label_id"]))
        for field in ("brief_notes", "partaker_notes", "winemaker_notes"):
            text = x[field]
            if len(text) > MAX_TEXT or not cp1252_ok(text) or "\r" in text or "\0" in text:
                problems.append("%s: %s too long or not plain 8-bit text" % (what, field))
        notes = (x["brief_notes"] + " " + x["partaker_notes"] + " " + x["winemaker_notes"]).lower()
        red_like = x["type"] == "red" or x["variety"] in ("Sparkling Shiraz", "Vintage Fortified")
        if "tannin" in notes and not red_like:
            problems.append("%s: a %s %s with tannins in its notes" % (what, x["type"], x["variety"]))
        if not x["partaker_notes"] or not x["winemaker_notes"]:
            problems.append("%s: missing notes" % what)
    if len(set(keys)) != len(keys):
        problems.append("wines: duplicate keys")
    if sorted(keys) != list(range(1, len(keys) + 1)):
        problems.append("wines: keys are not 1..N")

    years_of = {}
    order = []
    newest = None
    for i, v in enumerate(vintages):
        k = as_int(v["wine"], "vintage row %d wine" % i, problems)
        year = as_int(v["vintage"], "vintage row %d year" % i, problems)
        if k is None or year is None:
            continue
        what = "vintage %s of wine %d" % (year, k)
        if k not in wine_type:
            problems.append("%s: unknown wine" % what)
            continue
        if not order or order[-1] != k:
            if k in years_of:
                problems.append("wine %d: vintages are not together" % k)
            order.append(k)
        years_of.setdefault(k, [])
        if year in years_of[k]:
            problems.append("%s: duplicate" % what)
        years_of[k].append(year)
        if not 1985 <= year <= 2025:
            problems.append("%s: year out of range" % what)
        if i == 0:
            newest = year
        if v["peak"]:
            peak = as_int(v["peak"], what + " peak", problems)
            if peak is not None and not year <= peak <= 2127:
                problems.append("%s: peak %d" % (what, peak))
        merit = as_int(v["merit"], what + " merit", problems)
        if merit is not None and merit != 0 and not 80 <= merit <= 98:
            problems.append("%s: merit %d" % (what, merit))
        for medal, top in (("gold", 4), ("silver", 4), ("bronze", 4), ("trophies", 2)):
            n = as_int(v[medal], what + " " + medal, problems)
            if n is not None and not 0 <= n <= top:
                problems.append("%s: %s %d" % (what, medal, n))
        try:
            alc = float(v["alcohol"])
            lo, hi = ALCOHOL[wine_type[k]]
            if not lo <= alc <= hi or len(v["alcohol"].split(".")[-1]) != 1:
                problems.append("%s: alcohol %s for a %s wine" % (what, v["alcohol"], wine_type[k]))
        except ValueError:
            problems.append("%s: alcohol %r" % (what, v["alcohol"]))
    all_years = [y for ys in years_of.values() for y in ys]
    if all_years and newest != max(all_years):
        problems.append("the first vintage row (%s) is not the newest vintage (%d)" % (newest, max(all_years)))
    for k, va in wine_va.items():
        ys = years_of.get(k, [])
        if va is None and ys:
            problems.append("wine %d: non-vintage but has vintages" % k)
        if va is not None and va not in ys:
            problems.append("wine %d: valued vintage %d is not one of its vintages" % (k, va))
        if len(ys) > 255:
            problems.append("wine %d: more than 255 vintages" % k)

    if verbose:
        n = len(wines)
        by_type = {t: sum(1 for x in wines if x["type"] == t) for t in TYPES}
        used_regions = {w["region"] for w in wineries}
        print("regions %d (used by wineries %d), wineries %d, wines %d, vintages %d" % (
            len(regions), len(used_regions), len(wineries), n, len(vintages)))
        print("types: " + ", ".join("%s %d (%.0f%%)" % (t, c, 100.0 * c / n) for t, c in by_type.items()))
        print("non-vintage wines %d, label pictures %d (%.0f%%), merit 0 %d (%.0f%%)" % (
            sum(1 for x in wines if x["valued_vintage"] == "NV"),
            sum(1 for x in wines if x["label_id"] != "0"), 100.0 * sum(1 for x in wines if x["label_id"] != "0") / n,
            sum(1 for x in wines if x["merit"] == "0"), 100.0 * sum(1 for x in wines if x["merit"] == "0") / n))
        print("winemaker notes over 300 characters %d, empty brief notes %d, longest text %d" % (
            sum(1 for x in wines if len(x["winemaker_notes"]) > 300), sum(1 for x in wines if not x["brief_notes"]),
            max(len(x[f]) for x in wines for f in ("brief_notes", "partaker_notes", "winemaker_notes"))))
        print("vintage years %d..%d, newest first row %s" % (min(all_years), max(all_years), newest))
    return problems


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    path = sys.argv[1] if len(sys.argv) > 1 else os.path.normpath(os.path.join(here, "..", "..", "data",
                                                                                "reference"))
    problems = check(path, verbose=True)
    for p in problems:
        print("problem:", p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
