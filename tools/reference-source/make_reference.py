#!/usr/bin/env python3
"""Writes the first version of the reference library's CSV source (data/reference/*.csv).

Everything is invented from the word lists in this folder with a fixed random seed, so a re-run gives the
same files byte for byte. Re-running overwrites any hand edits made to the CSV files since.

Usage: make_reference.py [output-directory]
"""

import csv
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True  # keep the source folder free of __pycache__

import names as N  # noqa: E402
from regions import AREA_CODE, HARD_YEARS, REGIONS, SMOKE_2020  # noqa: E402
from varieties import FAMILIES, VARIETIES  # noqa: E402

SEED = 41858
FIRST_YEAR = 1985
LAST_YEAR = 2025
WINERY_SCALE = 0.72
MAX_NAME = 47
MAX_CONTACT = 60
MAX_TEXT = 1999

rng = random.Random(SEED)


# ----------------------------------------------------------------------------------------------- helpers

def pick(seq):
    return rng.choice(seq)


def picks(seq, k):
    return rng.sample(list(seq), min(k, len(seq)))


def wpick(weights):
    """Weighted choice from a dict of item -> weight (insertion order keeps it deterministic)."""
    items = [k for k, w in weights.items() if w > 0]
    total = sum(weights[k] for k in items)
    r = rng.uniform(0, total)
    for k in items:
        r -= weights[k]
        if r <= 0:
            return k
    return items[-1]


def join(items):
    items = list(items)
    if len(items) == 1:
        return items[0]
    return ", ".join(items[:-1]) + " and " + items[-1]


def an(phrase):
    first = phrase.split()[0].lower()
    if first.startswith(("one", "uni", "use", "eu")):
        return "a"
    if first in ("hour", "honest", "heirloom"):
        return "an"
    return "an" if first[0] in "aeiou" else "a"


def with_an(phrase):
    return an(phrase) + " " + phrase


def cap(text):
    return text[:1].upper() + text[1:]


def number_word(n):
    words = ["no", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten", "eleven",
             "twelve", "thirteen", "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen", "twenty"]
    return words[n] if 0 <= n < len(words) else str(n)


def ordinal(n):
    words = {2: "second", 3: "third", 4: "fourth", 5: "fifth", 6: "sixth", 7: "seventh"}
    return words.get(n, "%dth" % n)


def hint(accent):
    """'a hint of clove', leaving accents that carry their own article alone."""
    if accent.startswith(("a ", "an ")):
        return accent
    return pick(["a hint of ", "a touch of ", "a suggestion of ", "a thread of "]) + accent


def bare(accent):
    """An accent without its own article, for lists such as 'plum, clove and spice'."""
    for art in ("a hint of ", "a touch of ", "a little ", "a ", "an "):
        if accent.startswith(art):
            return accent[len(art):]
    return accent


def money(value):
    return "%.2f" % value


def thousands(n):
    return "{:,}".format(n)


# ----------------------------------------------------------------------------------------------- scrambling

def stored_form(field):
    """The bytes of a contact field as the details file stores them: char i (1-based) XOR (i mod 16)."""
    return [ord(c) ^ (i % 16) for i, c in enumerate(field, 1)]


def scramble_ok(field):
    """True when a contact field survives the reader: it trims blanks and control characters from the stored
    line, ends the line at CR, drops LF, and takes a stored "0" for an empty field."""
    if field == "":
        return True
    if field == "1":
        return False
    if any(not (0x20 <= ord(c) <= 0x7E) for c in field):
        return False
    stored = stored_form(field)
    for b in (stored[0], stored[-1]):
        if b <= 0x20 or b == 0x7F:
            return False
    return all(b not in (0x00, 0x0A, 0x0D) for b in stored)


def contact(make, limit=MAX_CONTACT):
    """Calls make() until it gives a field that fits and survives scrambling."""
    for _ in range(200):
        value = make()
        if len(value) <= limit and scramble_ok(value):
            return value
    raise SystemExit("cannot make a storable contact field, last try: %r" % value)


# ----------------------------------------------------------------------------------------------- regions

REGION_THE = {"Valley", "Hills", "Ranges", "Peninsula", "Coast", "District", "Belt", "Highlands", "Riverland",
              "Riverina", "Grampians", "Pyrenees", "Southern", "Darling", "Burnett", "Valleys", "Fleurieu"}

COOL_REGIONS = ["Adelaide Hills", "Eden Valley", "Yarra Valley", "Mornington Peninsula", "Macedon Ranges", "Geelong",
                "Henty", "Gippsland", "Tamar Valley", "Coal River Valley", "Derwent Valley", "Pipers River",
                "East Coast", "Huon Valley", "Orange", "Canberra District", "Tumbarumba", "Southern Highlands",
                "New England", "Great Southern", "Porongurup", "Denmark", "Mount Barker", "Pemberton", "Manjimup",
                "Beechworth", "Strathbogie Ranges", "Kangaroo Island", "Mount Benson", "Southern Fleurieu",
                "Grampians", "Henty"]

# Earliest plausible founding year for the old wine districts; elsewhere wineries date from the revival.
OLD_DISTRICTS = {"Barossa Valley": 1847, "Eden Valley": 1850, "Clare Valley": 1851, "McLaren Vale": 1850,
                 "Hunter Valley": 1843, "Rutherglen": 1860, "Yarra Valley": 1848, "Grampians": 1866,
                 "Swan Valley": 1845, "Nagambie Lakes": 1860, "Coonawarra": 1891, "Langhorne Creek": 1850,
                 "Mudgee": 1858, "Glenrowan": 1870, "Riverland": 1895, "Riverina": 1913, "Murray Darling": 1890,
                 "Bendigo": 1856}
MODERN_START = {"Margaret River": 1967, "Tumbarumba": 1982, "Wrattonbully": 1993, "Mount Benson": 1989,
                "Kangaroo Island": 1990, "Orange": 1983, "Canberra District": 1971, "Hilltops": 1969,
                "Pemberton": 1982, "Manjimup": 1988, "Geographe": 1973, "Porongurup": 1974, "Denmark": 1973,
                "Blackwood Valley": 1976, "Perth Hills": 1970, "Tamar Valley": 1974, "Pipers River": 1974,
                "Coal River Valley": 1980, "Derwent Valley": 1975, "East Coast": 1979, "Huon Valley": 1985,
                "Granite Belt": 1965, "South Burnett": 1993, "New England": 1990, "Southern Highlands": 1985,
                "Shoalhaven Coast": 1990, "Cowra": 1973, "Heathcote": 1975, "Macedon Ranges": 1972,
                "Sunbury": 1976, "Henty": 1964, "King Valley": 1970, "Alpine Valleys": 1982,
                "Strathbogie Ranges": 1974, "Gippsland": 1972, "Goulburn Valley": 1962, "Padthaway": 1964,
                "Currency Creek": 1969, "Southern Fleurieu": 1990, "Great Southern": 1966, "Mount Barker": 1966,
                "Frankland River": 1968, "Pyrenees": 1963, "Beechworth": 1982, "Geelong": 1966,
                "Adelaide Hills": 1976}
ELEVATION = {"Eden Valley": (380, 550), "Adelaide Hills": (350, 600), "Orange": (600, 950), "Tumbarumba": (500, 800),
             "Granite Belt": (750, 1000), "New England": (700, 1000), "Canberra District": (550, 800),
             "Beechworth": (300, 650), "Macedon Ranges": (400, 700), "Clare Valley": (300, 500),
             "Barossa Valley": (230, 400), "McLaren Vale": (50, 250), "Coonawarra": (50, 70),
             "Hunter Valley": (60, 250), "Margaret River": (40, 180), "Yarra Valley": (50, 400),
             "Mornington Peninsula": (30, 250), "Hilltops": (450, 600), "Mudgee": (450, 600),
             "Southern Highlands": (550, 750), "Strathbogie Ranges": (400, 600), "Pyrenees": (250, 450),
             "Grampians": (250, 450), "Heathcote": (160, 320), "Alpine Valleys": (200, 500),
             "King Valley": (150, 800), "Perth Hills": (150, 400), "Porongurup": (250, 350),
             "Frankland River": (200, 300), "South Burnett": (350, 500),
             "Mount Barker": (180, 300), "Great Southern": (60, 250), "Bendigo": (200, 350),
             "Riverland": (20, 60), "Riverina": (120, 150), "Murray Darling": (40, 80), "Swan Valley": (10, 60),
             "Sunbury": (150, 250), "Glenrowan": (180, 300), "Rutherglen": (150, 200)}
# Share of a region's wines that are sparkling or fortified (the rest is split red/white by the region's weights).
SPARKLING_SHARE = {"Tumbarumba": 0.35, "Pipers River": 0.35, "Tamar Valley": 0.25, "Coal River Valley": 0.18,
                   "Derwent Valley": 0.15, "Huon Valley": 0.22, "East Coast": 0.12, "Macedon Ranges": 0.22,
                   "Henty": 0.22, "King Valley": 0.28, "Yarra Valley": 0.13, "Adelaide Hills": 0.12,
                   "Grampians": 0.20, "Manjimup": 0.25, "Pemberton": 0.15, "Denmark": 0.15, "Alpine Valleys": 0.12}
FORTIFIED_SHARE = {"Rutherglen": 0.7, "Glenrowan": 0.6, "Swan Valley": 0.5, "Riverland": 0.3,
                   "Murray Darling": 0.25, "Riverina": 0.22, "Barossa Valley": 0.2, "McLaren Vale": 0.16,
                   "Langhorne Creek": 0.12, "Hunter Valley": 0.05, "Clare Valley": 0.04, "Mudgee": 0.07,
                   "Granite Belt": 0.06, "South Burnett": 0.18}
WINERY_COUNT_OVERRIDE = {"Rutherglen": 6, "Glenrowan": 2, "Swan Valley": 5}
WHITE_BIAS = 0.8

ORIGINS = {"anglo": ["Cornwall", "Devon", "Somerset", "Scotland", "Yorkshire", "County Clare", "Kent", "Wales"],
           "german": ["Silesia", "Brandenburg", "Prussia", "Saxony", "Posen"],
           "italian": ["the Veneto", "Friuli", "Calabria", "Sicily", "Abruzzo", "Piedmont"],
           "slavic": ["Dalmatia", "the island of Korcula", "the Makarska coast"],
           "greek": ["Crete", "the Peloponnese", "Kastellorizo"]}


def region_text(short):
    last = short.split()[-1]
    return ("the " + short) if last in REGION_THE else short


class Region:
    def __init__(self, row):
        (self.state, self.short, self.towns, self.soils, self.climate, self.landmarks, reds, whites, sparkling,
         fortified, count) = row
        self.name = "AUS %s %s" % (self.state, self.short)
        self.groups = {"red": reds, "white": whites, "sparkling": sparkling, "fortified": fortified}
        self.count = WINERY_COUNT_OVERRIDE.get(self.short, max(1, round(count * WINERY_SCALE)))
        self.cool = self.short in COOL_REGIONS
        self.area = AREA_CODE[self.state]
        spark = SPARKLING_SHARE.get(self.short, 0.08) if sparkling else 0.0
        fort = FORTIFIED_SHARE.get(self.short, 0.08) if fortified else 0.0
        red_w = sum(reds.values())
        white_w = sum(whites.values()) * WHITE_BIAS
        rest = 1.0 - spark - fort
        total = red_w + white_w
        self.type_share = {"red": rest * red_w / total if total else 0,
                           "white": rest * white_w / total if total else 0,
                           "sparkling": spark, "fortified": fort}

    @property
    def the(self):
        return region_text(self.short)


REGION_LIST = [Region(r) for r in REGIONS]


# ----------------------------------------------------------------------------------------------- vintages

CONDITION_BY_YEAR = {2002: "cool", 2004: "mild", 2006: "mild", 2007: "hot", 2008: "hot", 2009: "hot",
                     2010: "mild", 2011: "wet", 2012: "mild", 2013: "warm", 2014: "warm", 2015: "mild",
                     2016: "warm", 2017: "cool", 2018: "mild", 2019: "hot", 2020: "warm", 2021: "mild",
                     2022: "cool", 2023: "wet", 2024: "warm", 2025: "warm"}
CONDITIONS = ["mild", "warm", "cool", "mild", "hot", "wet", "cool", "mild"]
_cond_rng = random.Random(SEED + 1)
_cond_table = {}
for _state in ("SA", "VIC", "NSW", "WA", "TAS", "QLD"):
    for _year in range(FIRST_YEAR, LAST_YEAR + 1):
        c = CONDITION_BY_YEAR.get(_year) or _cond_rng.choice(CONDITIONS)
        if _state == "WA" and c in ("wet",):
            c = "mild"
        if _state == "WA" and _year == 2011:
            c = "warm"
        if _state == "TAS" and c == "hot":
            c = "warm"
        if _state == "QLD" and _year in (2021, 2022):
            c = "wet"
        if _state == "NSW" and _year == 2014:
            c = "mild"
        _cond_table[(_state, _year)] = c


def condition(state, year):
    return _cond_table[(state, year)]


QUALITY = {"mild": 2, "cool": 1, "warm": 0, "hot": -1, "wet": -2}


# ----------------------------------------------------------------------------------------------- people

def heritage_for(region):
    return wpick(N.HERITAGE_BY_REGION.get(region.short, {"anglo": 6, "modern": 1}))


def person(heritage, era):
    """A first name from the heritage (old families) or the modern list (anyone starting out after 1970)."""
    if era == "modern" and rng.random() < 0.8:
        return pick(N.FIRST_NAMES["modern"])
    return pick(N.FIRST_NAMES.get(heritage, N.FIRST_NAMES["anglo"]))


def surname(heritage):
    return pick(N.SURNAMES.get(heritage, N.SURNAMES["anglo"]))


# ----------------------------------------------------------------------------------------------- wineries

FIRST_USES = {}


def winery_name(used):
    """An invented two-part name; single words are avoided because small real wineries often use them."""
    topo_end = ("Bend", "Ford", "Lane", "Root")
    for _ in range(500):
        r = rng.random()
        first = pick(N.WINERY_FIRST)
        if FIRST_USES.get(first, 0) >= 2:
            continue
        if first.split()[-1] in topo_end:
            base = first
        elif r < 0.85:
            base = "%s %s" % (first, pick(N.WINERY_SECOND))
        else:
            first = pick(N.FIRST_NAMES["anglo"] + N.FIRST_NAMES["german"])
            base = "%s's %s" % (first, pick(N.WINERY_SECOND))
        if base.lower() in N.BLOCKED:
            continue
        suffix = pick(N.WINERY_SUFFIX)
        if base == first and not suffix:
            suffix = pick(["Estate", "Wines", "Vineyard"])
        full = (base + " " + suffix).strip()
        key = base.lower()
        if key in used or len(full) > MAX_NAME:
            continue
        used.add(key)
        FIRST_USES[first] = FIRST_USES.get(first, 0) + 1
        return full, base
    raise SystemExit("ran out of winery names")


def slug(base):
    return "".join(ch for ch in base.lower() if ch.isalnum())


class Winery:
    pass


def founding_year(region):
    old = OLD_DISTRICTS.get(region.short)
    if old and rng.random() < 0.3:
        return rng.randint(old, min(1935, old + 70))
    start = MODERN_START.get(region.short, 1968)
    if old:
        start = min(start, 1960)
    # Most small wineries date from the boom of the 1980s to 2000s.
    year = int(rng.triangular(start, 2020, max(start, 1998)))
    return max(start, min(2020, year))


def make_winery(region, used_names, used_phones):
    w = Winery()
    w.region = region
    w.name, w.base = winery_name(used_names)
    w.slug = slug(w.base)
    w.domain = pick(["example.com", "example.com", "example.net", "example.org"])
    w.established = founding_year(region)
    w.heritage = heritage_for(region)
    era = "old" if w.established < 1965 else "modern"
    w.family = surname(w.heritage if era == "old" else pick([w.heritage, "modern", "modern"]))
    w.founder_first = person(w.heritage, era)
    w.partner_first = person(w.heritage, era)
    while w.partner_first == w.founder_first:
        w.partner_first = person(w.heritage, era)
    w.town, w.postcode = pick(region.towns)
    w.soil = pick(region.soils)
    w.climate = pick(region.climate)
    w.landmark = pick(region.landmarks)
    size = rng.random()
    if size < 0.45:
        w.cases = rng.randrange(600, 3000, 50)
    elif size < 0.85:
        w.cases = rng.randrange(3000, 15000, 250)
    else:
        w.cases = rng.randrange(15000, 70000, 1000)
    if region.short in ("Rutherglen", "Glenrowan", "Swan Valley"):
        w.n_wines = rng.randint(5, 7)
    elif w.cases < 3000:
        w.n_wines = rng.randint(2, 4)
    elif w.cases < 15000:
        w.n_wines = rng.randint(3, 6)
    else:
        w.n_wines = rng.randint(5, 8)
    # Contact data.
    w.title = contact(lambda: pick([w.name, w.name, w.name + " Pty Ltd", w.name + " Cellar Door",
                                    "The %s Family, %s" % (w.family, w.name), w.name + " Winery"]))

    def address1():
        number = rng.randint(2, 1400)
        street = "%s %s" % (pick(N.STREET_FIRST), pick(N.STREET_TYPE))
        form = rng.random()
        if form < 0.12:
            return "Lot %d %s" % (rng.randint(1, 120), street)
        if form < 0.2:
            return "RMB %d %s" % (rng.randint(100, 9999), street)
        if form < 0.25:
            return "Corner %s and %s %s" % (street, pick(N.STREET_FIRST), pick(N.STREET_TYPE))
        return "%d %s" % (number, street)
    w.address1 = contact(address1)
    w.address2 = contact(lambda: ("%s %s" % (w.town, w.postcode)) if w.town.endswith(" ACT")
                         else "%s %s %s" % (w.town, region.state, w.postcode))

    def phone():
        while True:
            n = rng.randint(0, 9998)
            if n not in used_phones:
                used_phones.add(n)
                return n
    ph = phone()
    w.phone = contact(lambda: "(%s) 5550 %04d" % (region.area, ph))
    f = rng.random()
    if f < 0.42:
        fax_no = ph + 1 if ph < 9999 and (ph + 1) not in used_phones else phone()
        used_phones.add(fax_no)
        w.fax = contact(lambda: "(%s) 5550 %04d" % (region.area, fax_no))
    elif f < 0.47:
        w.fax = "n/a"
    else:
        w.fax = ""
    # The web address is fixed by the name; when it cannot be stored, the winery takes another example domain.
    for domain in [w.domain, "example.com", "example.org", "example.net"]:
        if scramble_ok("www.%s.%s" % (w.slug, domain)):
            w.domain = domain
            break
    w.web = contact(lambda: "www.%s.%s" % (w.slug, w.domain))
    w.email = contact(lambda: "%s@%s.%s" % (pick(["cellar", "cellar", "info", "hello", "cellardoor", "wines",
                                                  "orders", "enquiries"]), w.slug, w.domain))
    return w


def finish_winery_contacts(w):
    modern_era = w.established >= 1965
    family_maker = rng.random() < (0.55 if not modern_era else 0.4)

    def maker():
        if family_maker:
            first = person(w.heritage, "modern" if rng.random() < 0.7 else "old")
            name = "%s %s" % (first, w.family)
        else:
            h = pick(["modern", "modern", "anglo", w.heritage])
            name = "%s %s" % (person(h, "modern"), surname(h))
        if rng.random() < 0.15:
            h = pick(["modern", "anglo"])
            name += " & %s %s" % (person(h, "modern"), surname(h))
        return name
    w.winemaker = contact(maker)
    w.winemaker_first = w.winemaker.split()[0]
    w.established_text = contact(lambda: str(w.established))
    w.cases_text = contact(lambda: "n/a" if rng.random() < 0.03 else thousands(w.cases))
    fortified_house = w.region.short in ("Rutherglen", "Glenrowan", "Swan Valley")
    if w.cases >= 15000 or fortified_house:
        opts = ["Daily 10am-5pm", "Daily 9am-5pm", "Daily 10am-4.30pm", "Mon-Sat 9am-5pm, Sun 10am-5pm",
                "Daily 10am-5pm (closed Christmas Day)"]
    elif w.cases >= 3000:
        opts = ["Daily 10am-5pm", "Daily 11am-5pm", "Thu-Mon 10am-5pm", "Fri-Sun 11am-5pm",
                "Wed-Sun 10am-4pm", "Weekends and public holidays 10am-5pm", "Daily 10am-4pm"]
    else:
        opts = ["Weekends 11am-4pm", "By appointment", "Sat-Sun 12pm-5pm, or by appointment",
                "First weekend of the month, 11am-4pm", "Weekends and public holidays 11am-5pm",
                "Fri-Sun 11am-4pm", "By appointment only"]
    w.open = contact(lambda: pick(opts))


# ----------------------------------------------------------------------------------------------- wines

class Wine:
    pass


TIER_RATING = {"entry": (82, 88), "estate": (85, 91), "premium": (89, 95), "icon": (94, 98)}
TIER_VALUE = {"entry": (14, 30), "estate": (22, 45), "premium": (50, 140), "icon": (200, 700)}
FORT_GRADES = {"Muscat": ["Rutherglen", "Classic", "Grand", "Rare"],
               "Topaque": ["Rutherglen", "Classic", "Grand", "Rare"]}
GRADE_INFO = {  # grade: (rating range, value range, average age in years)
    "base": ((85, 89), (22, 34), (4, 6)),
    "Classic": ((89, 92), (38, 60), (10, 12)),
    "Grand": ((93, 96), (70, 100), (18, 25)),
    "Rare": ((95, 98), (100, 120), (30, 40)),
}
MULTI_OK = {"Shiraz", "Cabernet Sauvignon", "Pinot Noir", "Chardonnay", "Riesling", "Semillon", "Grenache",
            "Muscat", "Topaque", "Tawny", "Durif", "Sparkling Pinot Chardonnay"}


def choose_variety(region, existing):
    for _ in range(60):
        t = wpick(region.type_share)
        group = region.groups[t]
        if not group:
            continue
        v = wpick(group)
        count = sum(1 for e in existing if e == v)
        if count == 0 or (v in MULTI_OK and count < (4 if VARIETIES[v]["type"] == "fortified" else 2)):
            return v
    return None


LOW_PRICE_REGIONS = ["Riverland", "Riverina", "Murray Darling", "South Burnett", "Goulburn Valley", "Cowra",
                     "Shoalhaven Coast", "Perth Hills", "Blackwood Valley", "Currency Creek", "Padthaway",
                     "Granite Belt", "New England", "Swan Valley", "Sunbury", "Gippsland", "Southern Fleurieu"]
ICON_REGIONS = ["Barossa Valley", "Eden Valley", "Clare Valley", "McLaren Vale", "Coonawarra", "Hunter Valley",
                "Yarra Valley", "Margaret River", "Great Southern", "Frankland River", "Mornington Peninsula",
                "Heathcote", "Adelaide Hills", "Grampians", "Beechworth", "Macedon Ranges", "Geelong", "Tamar Valley",
                "Pipers River", "Coal River Valley", "Canberra District", "Langhorne Creek", "Mount Barker",
                "Porongurup", "Henty", "Pyrenees"]
ICON_VARIETIES = ["Shiraz", "Cabernet Sauvignon", "Grenache", "Pinot Noir", "Cabernet Shiraz", "Chardonnay",
                  "Riesling", "Semillon", "Grenache Shiraz Mourvedre", "Mourvedre", "Durif"]


def signature(region, variety):
    """True when the variety is one the region is best known for."""
    group = region.groups[VARIETIES[variety]["type"]]
    return group.get(variety, 0) >= 0.6 * max(group.values())


def choose_tier(w, variety, same_before):
    if (not w.has_icon and variety in ICON_VARIETIES and w.established < 1992 and w.region.short in ICON_REGIONS
            and signature(w.region, variety)
            and rng.random() < (0.2 if w.established < 1935 else 0.08)):
        w.has_icon = True
        return "icon"
    if same_before:
        # A second wine of the same variety is a step up (or down) from the first.
        return pick(["premium", "premium", "entry"]) if same_before == 1 else "premium"
    r = rng.random()
    if w.cases < 3000:
        return "estate" if r < 0.55 else ("premium" if r < 0.95 else "entry")
    if r < 0.3:
        return "entry"
    if r < 0.7:
        return "estate"
    return "premium"


def label_for(w, wine, used_labels):
    """Label name and its kind: series, feature, geology, character, person, reserve, block, icon,
    sparkling, fortified."""
    v, t, tier = wine.variety, wine.type, wine.tier
    for _ in range(100):
        kind, label = None, None
        if t == "fortified":
            kind = "fortified"
            if v in FORT_GRADES and w.region.short in ("Rutherglen", "Glenrowan"):
                grade = wine.grade
                label = {"base": "Rutherglen", "Classic": "Classic", "Grand": "Grand", "Rare": "Rare"}[grade]
                if w.region.short == "Glenrowan" and grade == "base":
                    label = pick(["Estate", "Cellar Door"])
            elif v in ("Muscat", "Topaque"):
                label = {"base": pick(["Old Liqueur", "Cellar Door", "Estate"]), "Classic": "Old Reserve",
                         "Grand": "Very Old", "Rare": "Museum Reserve"}[wine.grade]
            elif v == "Tawny":
                label = {"base": pick(["Old Tawny", "Estate", "Cellar Door", "Solera"]),
                         "Classic": pick(["10 Year Old", "Show Reserve", "Family Reserve"]),
                         "Grand": pick(["20 Year Old", "Very Old", "Old Shed"]),
                         "Rare": pick(["30 Year Old", "Museum Reserve", "Centenary"])}[wine.grade]
            elif v == "Apera":
                label = pick(["Pale Dry", "Medium Dry", "Sweet Cream", "Old Dry"])
            elif v == "Fortified Verdelho":
                label = pick(["Old", "Solera", "Reserve", "Liqueur"])
            else:  # Vintage Fortified
                label = pick(["Vintage", "Vintage Reserve", "Old Vine Vintage", "Estate Vintage",
                              "%s Vintage" % pick(list(N.LABEL_FEATURES))])
        elif t == "sparkling":
            kind = "sparkling"
            if v == "Prosecco":
                label = pick(["Brut", "Extra Dry", "Estate", "Frizzante", "Col Fondo"])
            elif v == "Sparkling Shiraz":
                label = pick(["Sparkling Red", "Midnight", "Show Reserve", "Estate", "The Gathering",
                              "Old Vine"])
            elif wine.nv:
                label = pick(["Brut", "Brut Reserve", "Estate Brut", "Prestige Brut", "Non Vintage",
                              "Methode Traditionnelle", "Cellar Door Brut"])
            else:
                label = pick(["Vintage Brut", "Late Disgorged", "Prestige", "Vintage Reserve", "Estate Vintage",
                              "Tete de Cuvee"])
        elif tier == "icon":
            r = rng.random()
            if r < 0.35:
                kind, label = "icon", pick(N.LABEL_NOUNS_ICON)
            elif r < 0.7:
                kind = "person"
                label = "%s %s" % (pick(N.FIRST_NAMES.get(w.heritage, N.FIRST_NAMES["anglo"])), w.family)
            elif w.vine_year_old < 1975 and first_planting(v) <= w.vine_year_old:
                kind, label = "planting", "%d Vines" % w.vine_year_old
            else:
                kind, label = "icon", pick(N.LABEL_NOUNS_ICON)
        elif tier == "entry":
            r = rng.random()
            if r < 0.6:
                kind, label = "series", pick(N.LABEL_SERIES_ENTRY)
            elif r < 0.8:
                kind, label = "geology", pick(N.LABEL_GEOLOGY)
            else:
                kind, label = "character", "The " + pick(list(N.LABEL_CHARACTERS))
        elif tier == "estate":
            r = rng.random()
            if r < 0.3:
                kind, label = "series", pick(["Estate", "Estate Grown", "Vineyard Series", "Regional",
                                              "Home Block", "Estate"])
            elif r < 0.55:
                kind, label = "feature", pick(list(N.LABEL_FEATURES))
            elif r < 0.75:
                kind, label = "character", "The " + pick(list(N.LABEL_CHARACTERS))
            elif r < 0.9:
                kind, label = "geology", pick(N.LABEL_GEOLOGY)
            else:
                kind, label = "person", "%s's Block" % pick(N.FIRST_NAMES.get(w.heritage, N.FIRST_NAMES["anglo"]))
        else:  # premium
            r = rng.random()
            if r < 0.35:
                kind, label = "reserve", pick(N.LABEL_RESERVE)
            elif r < 0.5:
                kind, label = "block", "Block %d" % rng.randint(1, 24)
            elif r < 0.7:
                kind, label = "feature", pick(list(N.LABEL_FEATURES))
            elif r < 0.85:
                kind, label = "character", "The " + pick(list(N.LABEL_CHARACTERS))
            else:
                kind = "person"
                first = pick(N.FIRST_NAMES.get(w.heritage, N.FIRST_NAMES["anglo"]))
                label = pick(["%s's Block" % first, "Old %s" % first, first, "%s's Row" % first])
        key = (label, v)
        if key in used_labels or len(label) > MAX_NAME:
            continue
        used_labels.add(key)
        return label, kind
    raise SystemExit("cannot find a label for %s at %s" % (v, w.name))


# The first year a variety could plausibly have been planted on an Australian estate; the classic varieties
# survive from the nineteenth century, the others came with the modern revival.
OLD_VINE_VARIETIES = ["Shiraz", "Grenache", "Mourvedre", "Grenache Shiraz Mourvedre", "Cabernet Sauvignon",
                      "Cabernet Shiraz", "Shiraz Cabernet", "Semillon", "Riesling", "Muscat", "Topaque", "Tawny",
                      "Vintage Fortified", "Fortified Verdelho", "Verdelho", "Marsanne", "Apera", "Durif", "Malbec",
                      "Botrytis Semillon"]
MODERN_CLASSICS = {"Chardonnay": 1968, "Pinot Noir": 1970, "Merlot": 1975, "Cabernet Merlot": 1970,
                   "Sauvignon Blanc": 1975, "Semillon Sauvignon Blanc": 1972, "Sauvignon Blanc Semillon": 1972,
                   "Cabernet Franc": 1975, "Petit Verdot": 1985, "Viognier": 1990, "Shiraz Viognier": 1990,
                   "Gewurztraminer": 1970, "Chenin Blanc": 1965, "Cabernet Malbec": 1960,
                   "Sparkling Pinot Chardonnay": 1975, "Blanc de Blancs": 1975, "Blanc de Noirs": 1975,
                   "Sparkling Rose": 1975, "Sparkling Shiraz": 1900, "Roussanne": 1990, "Marsanne Roussanne": 1990,
                   "Chambourcin": 1985}


def first_planting(variety):
    if variety in OLD_VINE_VARIETIES:
        return 1840
    return MODERN_CLASSICS.get(variety, 1995)


def vintage_run(w, wine):
    """The years of a vintage wine, newest first."""
    v = VARIETIES[wine.variety]
    t, tier = wine.type, wine.tier
    if wine.variety == "Vintage Fortified":
        latest = rng.randint(2013, 2022)
        count = rng.randint(6, 18)
    elif t == "sparkling":
        latest = rng.randint(2014, 2020) if wine.variety != "Prosecco" else rng.randint(2023, 2025)
        count = rng.randint(4, 10)
    elif t == "white":
        latest = rng.choice([2023, 2024, 2024, 2025, 2025]) if tier != "premium" else rng.choice([2022, 2023, 2024])
        if wine.variety == "Semillon" and tier == "premium" and w.region.short == "Hunter Valley":
            latest = rng.randint(2016, 2020)  # aged releases
        count = {"entry": rng.randint(3, 7), "estate": rng.randint(4, 12), "premium": rng.randint(6, 15),
                 "icon": rng.randint(14, 28)}[tier]
    else:
        latest = {"entry": rng.choice([2022, 2023, 2024]), "estate": rng.choice([2021, 2022, 2023]),
                  "premium": rng.choice([2020, 2021, 2022]), "icon": rng.choice([2019, 2020, 2021])}[tier]
        if v["family"] == "pinot" or wine.variety in ("Gamay", "Nero d'Avola", "Chambourcin", "Barbera"):
            latest = min(2024, latest + 1)
        count = {"entry": rng.randint(3, 7), "estate": rng.randint(4, 12), "premium": rng.randint(6, 15),
                 "icon": rng.randint(15, 32)}[tier]
    if t in ("red", "white") and tier in ("estate", "premium") and w.established < 1982 and rng.random() < 0.3:
        count = rng.randint(15, 36)  # an old label with a long history
    if tier == "icon":
        count = rng.randint(20, 38)
    first_possible = max(FIRST_YEAR, w.established + 3, MODERN_START.get(w.region.short, 1960) + 3,
                         first_planting(wine.variety) + 3)
    if wine.label_kind == "planting":
        first_possible = max(first_possible, FIRST_YEAR)
    latest = max(latest, min(LAST_YEAR, first_possible + 2))
    years = []
    y = latest
    red_like = t == "red" or wine.variety == "Sparkling Shiraz"
    while y >= first_possible and len(years) < count:
        skip = False
        if red_like and y in HARD_YEARS[w.region.state] and rng.random() < 0.5:
            skip = True
        if y == 2020 and w.region.short in SMOKE_2020 and rng.random() < (0.75 if red_like else 0.3):
            skip = True
        if wine.variety == "Vintage Fortified" and condition(w.region.state, y) in ("wet", "cool") \
                and rng.random() < 0.7:
            skip = True  # vintage fortifieds are declared only in the ripest years
        if t == "sparkling" and wine.variety != "Prosecco" and rng.random() < 0.25:
            skip = True
        if rng.random() < 0.02:
            skip = True
        if not skip:
            years.append(y)
        y -= 1
    if len(years) < 3:
        years = list(range(latest, latest - 3, -1))
    return years


def clamp(x, lo, hi):
    return max(lo, min(hi, x))


TYPE_ALCOHOL = {"white": (10.5, 13.5), "red": (13.0, 15.5), "sparkling": (11.0, 13.8), "fortified": (17.5, 20.5)}


def make_vintages(w, wine):
    v = VARIETIES[wine.variety]
    rows = []
    base_merit = wine.merit or wine.rating
    lo, hi = v["peak"]
    if wine.type == "red":
        span_lo, span_hi = {"entry": (4, 6), "estate": (5, 11), "premium": (8, 16), "icon": (14, 20)}[wine.tier]
        span_lo, span_hi = max(lo, span_lo), max(max(lo, span_lo), min(hi, span_hi))
    else:
        span_lo, span_hi = lo, hi
        if wine.type == "white" and wine.variety not in ("Riesling", "Semillon", "Botrytis Semillon"):
            span_lo, span_hi = max(2, lo), min(8, max(hi, 2))
        if wine.type == "white":
            span_lo, span_hi = max(2, span_lo), max(max(2, span_lo), span_hi)
    wine.span = rng.randint(span_lo, span_hi)
    a_lo, a_hi = v["alcohol"]
    t_lo, t_hi = TYPE_ALCOHOL[wine.type]
    for year in wine.years:
        cond = condition(w.region.state, year)
        if year < FIRST_YEAR + 5 and rng.random() < 0.5 or rng.random() < 0.02:
            peak = ""
        else:
            peak = year + clamp(wine.span + rng.randint(-1, 1), 1, 30)
        if rng.random() < 0.35:
            merit = 0
        else:
            q = QUALITY[cond]
            if wine.type == "white" and cond == "cool":
                q = 2
            merit = clamp(base_merit + q + rng.randint(-2, 2), 80, 98)
        m = merit or base_merit
        p_gold = 0.35 if m >= 95 else 0.18 if m >= 92 else 0.07 if m >= 89 else 0.02
        gold = silver = bronze = trophies = 0
        if rng.random() < p_gold:
            gold = 1 + (rng.random() < 0.25) + (rng.random() < 0.08) + (rng.random() < 0.03)
        if rng.random() < (0.28 if m < 94 else 0.15):
            silver = 1 + (rng.random() < 0.3) + (rng.random() < 0.1)
        if rng.random() < (0.3 if m < 90 else 0.12):
            bronze = 1 + (rng.random() < 0.35) + (rng.random() < 0.12) + (rng.random() < 0.04)
        if gold and m >= 93 and rng.random() < 0.18:
            trophies = 1 + (rng.random() < 0.15)
        heat = {"hot": 0.4, "warm": 0.2, "mild": 0.0, "cool": -0.3, "wet": -0.3}[cond]
        alc = clamp(rng.uniform(a_lo, a_hi) + heat, max(a_lo - 0.3, t_lo), min(a_hi + 0.3, t_hi))
        rows.append((wine.key, year, peak, merit, gold, silver, bronze, trophies, "%.1f" % alc))
    return rows


def price(lo, hi):
    value = rng.uniform(lo, hi)
    if value < 60:
        cents = pick([0.0, 0.0, 0.5, 0.95, 0.99, 0.9])
        return int(value) + cents
    if value < 200:
        return int(value) + pick([0.0, 0.0, 0.0, 0.95, 0.99])
    return round(value / 5) * 5.0


def make_wine(w, variety, same_before, used_labels):
    wine = Wine()
    wine.variety = variety
    v = VARIETIES[variety]
    wine.type = v["type"]
    wine.family = v["family"]
    wine.grade = None
    wine.nv = False
    if wine.type == "fortified":
        wine.tier = "estate"
        if variety == "Vintage Fortified":
            wine.tier = pick(["estate", "premium"])
        else:
            wine.nv = True
            if variety in ("Muscat", "Topaque", "Tawny"):
                # Repeated fortifieds of one house step up the ladder of age.
                if not same_before:
                    w.grade_start[variety] = pick([0, 0, 1]) if w.region.short in ("Rutherglen", "Glenrowan") \
                        else pick([0, 0, 0, 1])
                grades = ["base", "Classic", "Grand", "Rare"]
                wine.grade = grades[min(3, w.grade_start[variety] + same_before)]
            else:
                wine.grade = "base"
    elif wine.type == "sparkling":
        nv_share = {"Sparkling Pinot Chardonnay": 0.55, "Blanc de Blancs": 0.25, "Blanc de Noirs": 0.3,
                    "Sparkling Rose": 0.75, "Sparkling Shiraz": 0.45, "Prosecco": 0.6}[variety]
        wine.nv = rng.random() < nv_share
        wine.tier = "estate" if wine.nv else pick(["estate", "premium", "premium"])
    else:
        wine.tier = choose_tier(w, variety, same_before)
    wine.label, wine.label_kind = label_for(w, wine, used_labels)
    if wine.label.endswith(" Year Old"):
        wine.avg_age_label = int(wine.label.split()[0])
    else:
        wine.avg_age_label = None
    if wine.label_kind in ("reserve", "block") and wine.tier == "entry":
        wine.tier = "premium"
    # Rating, merit and value.
    if wine.grade:
        (r_lo, r_hi), (p_lo, p_hi), (age_lo, age_hi) = GRADE_INFO[wine.grade]
        wine.avg_age = wine.avg_age_label or rng.randint(age_lo, age_hi)
    elif variety == "Vintage Fortified":
        r_lo, r_hi = (87, 93) if wine.tier == "estate" else (90, 95)
        p_lo, p_hi = (30, 55) if wine.tier == "estate" else (55, 90)
    elif wine.type == "sparkling":
        r_lo, r_hi = (84, 90) if wine.nv else (89, 95)
        p_lo, p_hi = (22, 45) if wine.nv else (45, 110)
        if variety == "Prosecco":
            r_lo, r_hi, p_lo, p_hi = 83, 89, 18, 30
    else:
        r_lo, r_hi = TIER_RATING[wine.tier]
        p_lo, p_hi = TIER_VALUE[wine.tier]
        if wine.type == "white" and wine.tier == "premium":
            p_lo, p_hi = (45, 95) if variety == "Chardonnay" else (35, 65)
        if wine.type == "white" and wine.tier == "icon":
            p_lo, p_hi = 120, 260
        if variety == "Botrytis Semillon":
            p_lo, p_hi = 25, 55
        if wine.family == "mediterranean" and wine.tier == "premium" and variety not in ("Nebbiolo", "Tempranillo"):
            p_lo, p_hi = 38, 70
        if variety == "Chambourcin":
            p_lo, p_hi = min(p_lo, 20), min(p_hi, 42)
        if wine.family in ("textural", "sauv") or (variety == "Semillon" and w.region.short != "Hunter Valley"):
            p_lo, p_hi = min(p_lo, 20), min(p_hi, 32) if wine.tier != "premium" else 55
    if w.region.short in LOW_PRICE_REGIONS and wine.type in ("red", "white"):
        p_lo, p_hi = p_lo * 0.7, p_hi * 0.65
    if wine.family in ("textural", "sauv", "prosecco"):
        r_lo, r_hi = min(r_lo, 88), min(r_hi, 93)
    wine.rating = rng.randint(r_lo, r_hi)
    wine.merit = 0 if rng.random() < 0.34 else clamp(wine.rating + rng.randint(-2, 2), 80, 98)
    wine.value = price(p_lo, p_hi)
    return wine


# ----------------------------------------------------------------------------------------------- prose: wines

def fruits(c, k):
    v = VARIETIES[c.variety]
    pool = list(v["fruit"])
    if c.cool and "cool_fruit" in v:
        pool = v["cool_fruit"] + pool[:4]
    return picks(pool, k)


def accents(c, k):
    v = VARIETIES[c.variety]
    pool = list(v["accents"])
    if c.cool and "cool_accents" in v:
        pool = v["cool_accents"] + pool[:5]
    return picks(pool, k)


def fam(c, key):
    return pick(FAMILIES[c.family][key])


def colour(c):
    f = FAMILIES[c.family]
    own = VARIETIES[c.variety].get("colour")
    if own:
        return pick(own)
    if c.va and LAST_YEAR - c.va >= 8 and rng.random() < 0.7:
        return pick(f["aged_colour"])
    return pick(f["colour"])


def region_adj(c):
    """The region used as an adjective: 'Barossa Valley Shiraz'."""
    return c.region.short


def drink_window(c):
    if c.nv:
        return pick(["ready to enjoy now", "ready to drink on release", "made to be enjoyed now"])
    if c.peak is None:
        return pick(["drink now", "enjoy it young"])
    years = c.peak - c.va
    if c.peak <= 2026:
        return pick(["drinking beautifully now", "at its best now", "ready to drink now"])
    if years <= 3:
        return pick(["drink it young and fresh", "best within a few years of vintage", "enjoy over the next year or two"])
    return pick(["drink now or cellar to %d" % c.peak, "best from %d to %d" % (min(c.peak - 2, 2030), c.peak),
                 "will reward cellaring until about %d" % c.peak, "cellar with confidence to %d" % c.peak])


def tier_word(c):
    return {"entry": pick(["everyday", "easy-drinking", "entry-level"]), "estate": pick(["estate", "core"]),
            "premium": pick(["top", "reserve-level", "premium"]), "icon": "flagship"}[c.tier]


def full_label(c):
    return c.label if c.label.startswith("The ") else "The " + c.label


def oak_short(c):
    if c.type == "red" or c.variety == "Vintage Fortified":
        return pick(["fine French oak", "a touch of new oak", "seasoned oak", "cedary oak", "well-judged oak",
                     "integrated French oak"])
    if c.family == "chardonnay":
        return pick(["barrel-ferment complexity", "subtle French oak", "a little toasty oak", "fine-grained oak"])
    return None


def brief_table(c):
    f = fruits(c, 3)
    a = accents(c, 2)
    adj = picks(FAMILIES[c.family]["adj"], 2)
    s = fam(c, "structure")
    ra = region_adj(c)
    V = c.variety
    options = [
        lambda: "%s %s %s %s with %s and %s flavours and %s." % (cap(an(adj[0])), adj[0], ra, V, f[0], f[1], s),
        lambda: "%s, %s and %s over %s; %s." % (cap(f[0]), bare(a[0]), f[1], s, drink_window(c)),
        lambda: "Classic %s %s: %s and %s, %s and long." % (ra, V, f[0], bare(a[0]), fam(c, "body")),
        lambda: "%s and %s, with %s, %s and %s. A fine match for %s." % (cap(adj[0]), adj[1], f[0], f[1], hint(a[0]),
                                                                       fam(c, "food")),
        lambda: "The %s %s from %s, showing %s and %s with %s." % (tier_word(c), V, c.winery.name, f[0],
                                                                   bare(a[0]), fam(c, "finish")),
        lambda: "%s %s %s with %s and %s. %s." % (cap(pick(["Pure", "Bright", "Lively", "Honest", "Expressive"])),
                                                  ra, V, f[0], f[1], cap(drink_window(c))),
        lambda: "Bright, %s and true to its site: %s, %s and %s." % (adj[0], f[0], bare(a[0]), fam(c, "finish")),
        lambda: "%s %s %s with %s, %s and %s aromas and %s." % (cap(an(adj[0])), adj[0], V, f[0], f[1],
                                                              bare(a[0]), s),
        lambda: "%s and %s, with %s fruit and %s; %s." % (cap(adj[0]), adj[1], f[0], s, drink_window(c)),
    ]
    oak = oak_short(c)
    if oak:
        options.append(lambda: "%s and %s fruit, %s and %s, held together by %s." % (cap(f[0]), f[1], bare(a[0]),
                                                                                    oak, s))
    if c.tier == "entry":
        options.append(lambda: "Shows %s and %s with %s. %s" % (f[0], bare(a[0]), s, pick([
            "Great value for everyday drinking.", "A bargain for midweek meals.", "Easy to like and easy to afford.",
            "Made for drinking, not for thinking."])))
    if c.tier in ("premium", "icon") and c.label_kind not in ("person", "planting"):
        options.append(lambda: "%s %s is the estate's %s %s, %s." % (full_label(c), V, pick(["top", "finest"]),
                                                                     c.type if c.type != "red" else "red",
                                                                     pick(["built for the long haul",
                                                                           "made only in the best years",
                                                                           "drawn from the oldest vines",
                                                                           "a wine of real depth and poise"])))
    if c.tier in ("premium", "icon"):
        options.append(lambda: "From %s, %s %s of %s and %s. %s." % (c.vine_phrase, with_an(adj[0]), V, f[0],
                                                                    bare(a[0]), cap(drink_window(c))))
    text = pick(options)()
    if rng.random() < 0.25 and len(text) < 130 and not any(w in text for w in ("match for", "Serve", "pairs")):
        text += " " + pick(["Serve with %s." % fam(c, "food"), "Try it with %s." % fam(c, "food")])
    return text


def brief_sparkling(c):
    f = fruits(c, 3)
    a = accents(c, 2)
    adj = picks(FAMILIES[c.family]["adj"], 2)
    s = fam(c, "structure")
    style = "non-vintage " if c.nv else "vintage "
    V = c.variety
    options = [
        lambda: "%s %s %s%s with %s and %s and %s." % (cap(an(adj[0])), adj[0], style, V, f[0], bare(a[0]), s),
        lambda: "%s and %s; %s, %s and %s with %s." % (cap(adj[0]), adj[1], f[0], f[1], bare(a[0]), fam(c, "finish")),
        lambda: "The house %s style: %s, %s and %s. %s." % (pick(["sparkling", "fizz"]), f[0], bare(a[0]), s,
                                                            cap(drink_window(c))),
        lambda: "%s and %s bubbles from %s, made for %s." % (cap(adj[0]), adj[1], region_text(c.region.short),
                                                             fam(c, "food")),
    ]
    if c.variety == "Sparkling Shiraz":
        options.append(lambda: "A %s sparkling red of %s and %s, and a fixture of the Christmas table." % (
            adj[0], f[0], bare(a[0])))
    if c.variety == "Prosecco":
        options.append(lambda: "Fresh, frothy and %s, with %s and %s; an aperitivo in a glass." % (adj[0], f[0], f[1]))
    return pick(options)()


def grade_phrase(c):
    g = c.grade
    if c.variety in ("Muscat", "Topaque") and c.region.short in ("Rutherglen", "Glenrowan"):
        return {"base": "A youthful, fresh %s in the Rutherglen style" % c.variety,
                "Classic": "A Classic-grade %s with an average age of around %s years" % (c.variety,
                                                                                       number_word(c.avg_age)),
                "Grand": "A Grand %s, drawn from casks averaging some %d years" % (c.variety, c.avg_age),
                "Rare": "A Rare %s of extraordinary age and concentration" % c.variety}[g]
    return {"base": "A %s %s" % (pick(["smooth", "mellow", "generous", "youthful"]), c.variety.lower()
                                 if c.variety == "Tawny" else c.variety),
            "Classic": "A %s-year-old style %s" % (number_word(c.avg_age), c.variety.lower()
                                                  if c.variety == "Tawny" else c.variety),
            "Grand": "A very old %s averaging around %d years in wood" % (c.variety.lower()
                                                                      if c.variety == "Tawny" else c.variety,
                                                                      c.avg_age),
            "Rare": "A rare old %s, some of it older than the winemaker" % (c.variety.lower()
                                                                        if c.variety == "Tawny" else c.variety)}[g]


def brief_fortified(c):
    f = fruits(c, 3)
    a = accents(c, 2)
    adj = picks(FAMILIES[c.family]["adj"], 2)
    if c.variety == "Vintage Fortified":
        return pick([
            lambda: "A %s vintage fortified from %s, with %s, %s and %s; %s." % (
                adj[0], region_text(c.region.short), f[0], bare(a[0]), fam(c, "structure"), drink_window(c)),
            lambda: "%s and %s: %s and %s fruit with %s. Built to age for decades." % (
                cap(adj[0]), adj[1], f[0], f[1], bare(a[0])),
        ])()
    if c.variety == "Apera":
        style = {"Pale Dry": "fino-style", "Medium Dry": "amontillado-style", "Sweet Cream": "sweet cream-style",
                 "Old Dry": "oloroso-style"}.get(c.label, "dry")
        return pick([
            lambda: "A %s apera, %s and %s, with %s and %s." % (style, adj[0], adj[1], f[0], bare(a[0])),
            lambda: "%s %s apera with %s and %s; serve chilled with %s." % (cap(an(adj[0])), adj[0] + " " + style,
                                                                           f[0], bare(a[0]), fam(c, "food")),
        ])()
    return pick([
        lambda: "%s, with %s, %s and %s and %s." % (grade_phrase(c), f[0], f[1], bare(a[0]), fam(c, "finish")),
        lambda: "%s. Expect %s and %s, with %s." % (grade_phrase(c), f[0], bare(a[0]), fam(c, "structure")),
        lambda: "%s %s and %s with %s. Serve with %s." % (cap(adj[0]), f[0], bare(a[0]), fam(c, "finish"),
                                                          fam(c, "food")),
    ])()


def nose_phrase(c, f, a, labelled):
    options = [
        "Aromas of %s, %s and %s" % (f[0], f[1], bare(a[0])) if labelled else
        "%s, %s and %s on the nose" % (cap(f[0]), f[1], bare(a[0])),
        "Aromas of %s, %s and %s" % (f[0], f[1], bare(a[0])),
        ("Lifted %s and %s" if labelled else "A lifted nose of %s and %s") % (f[0], bare(a[0])),
        "%s and %s aromas, with %s" % (cap(f[0]), bare(a[0]), hint(a[1] if len(a) > 1 else f[1])),
        "%s %s and %s" % (cap(pick(["fragrant", "ripe", "fresh", "lifted", "expressive", "perfumed"])), f[0],
                          bare(a[0])),
        "Restrained %s and %s that open up with air" % (f[0], bare(a[0])),
    ]
    return pick(options)


def palate_phrase(c, f, a, labelled):
    body = fam(c, "body")
    s = fam(c, "structure")
    fin = fam(c, "finish")
    adj = fam(c, "adj")
    if labelled:
        return pick(["%s and %s, with %s and %s" % (cap(body), adj, s, fin),
                     "%s, with %s flavours, %s and %s" % (cap(body), f[2], s, fin),
                     "%s and %s, with %s and %s" % (cap(adj), body, s, fin)])
    options = [
        "The palate is %s and %s, with %s and %s" % (body, adj, s, fin),
        "%s, with %s flavours, %s and %s" % (cap(body), f[2], s, fin),
        "%s and %s, with %s and %s" % (cap(adj), body, s, fin),
        "%s and %s on %s palate, with %s" % (cap(f[2]), bare(a[-1]), with_an(body), fin),
        "%s palate of %s and %s, with %s" % (cap(with_an(body)), f[2], f[0], s),
    ]
    return pick(options)


def partaker_note(c):
    f = fruits(c, 3)
    a = accents(c, 2)
    col = colour(c)
    form = rng.random()
    labelled = form >= 0.45 and not 0.7 <= form < 0.85
    nose = nose_phrase(c, f, a, labelled)
    palate = palate_phrase(c, f, a, labelled)
    if form < 0.45:
        return "%s. %s. %s." % (col, nose, palate)
    if form < 0.7:
        return "Colour: %s.\nNose: %s.\nPalate: %s." % (col, nose, palate)
    if form < 0.85:
        return "%s; %s. %s." % (col, nose[0].lower() + nose[1:], palate)
    return "In the glass: %s.\nOn the nose: %s.\nOn the palate: %s." % (col[0].lower() + col[1:],
                                                                       nose[0].lower() + nose[1:],
                                                                       palate[0].lower() + palate[1:])


# Winemaker's notes are put together from sentences about the vineyard, the season, the making, the wine,
# and how to drink it.

def vineyard_sentence(c):
    soil = c.winery.soil
    town = c.winery.town
    lk = c.label_kind
    if lk == "feature":
        feature = N.LABEL_FEATURES[c.label]
        return "%s; the %s here grow in %s." % (feature, c.vine_phrase, soil)
    if lk == "block":
        return "%s is a small parcel of %s: %s on %s." % (c.label, c.variety, c.vine_phrase, soil)
    if lk == "planting":
        return "The wine comes only from the vines planted in %s, still hand-pruned and dry-grown on %s." % (
            c.label.split()[0], soil)
    if c.tier == "entry" and rng.random() < 0.6:
        return pick([
            "The fruit comes from our own vines and from growers we have worked with for %s years around %s." % (
                number_word(rng.randint(5, 20)), town),
            "A blend of several vineyards across %s, picked for bright fruit and freshness." % region_text(
                c.region.short),
            "Grapes from the younger blocks of the estate and two neighbouring growers near %s." % town,
        ])
    return pick([
        "The fruit comes from %s on %s, from %s." % (pick(["the estate's %s-facing slopes" % c.winery.aspect,
                                                          "our home vineyard near %s" % town,
                                                          "two small blocks beside the winery",
                                                          "the oldest rows on the property"]), soil, c.vine_phrase),
        "Grown on %s near %s, with %s." % (soil, town, c.winery.climate),
        "Grown by %s on %s from %s, in a site shaped by %s." % (c.winery.name, soil, c.vine_phrase,
                                                                c.winery.climate),
        "The vineyard sits on %s; together with %s, that gives this %s its %s." % (
            soil, c.winery.climate, c.variety, pick(["character", "backbone", "poise", "concentration",
                                                     "freshness"])),
    ])


SEASON_TEXT = {
    "mild": (["a long, mild season", "an even, temperate vintage", "a cool, steady summer with no heat spikes"],
             ["and the fruit ripened slowly with fine flavour and bright acidity", "giving wines of lovely balance",
              "and everything ripened in its own good time"]),
    "warm": (["a warm, dry year", "a warm vintage with an early harvest", "a sunny, dry season"],
             ["so yields were down but flavours were concentrated", "and we picked early to keep the freshness",
              "and the fruit came in ripe and generous"]),
    "hot": (["a hot, dry summer", "a vintage of heatwaves", "a short, hot season"],
            ["and we picked in the cool of the night to keep the fruit fresh",
             "and tiny crops gave intense, powerful wines", "so picking decisions came down to a matter of hours"]),
    "cool": (["a cool, late season", "a cool year", "a late, slow vintage"],
             ["and the fruit hung long on the vine, building fine, detailed flavours",
              "giving wines of great freshness and perfume", "and harvest ran well into autumn"]),
    "wet": (["a wet, challenging year", "a season of spring rain and disease pressure", "a damp, difficult vintage"],
            ["and only the best-drained sites came through well", "so every bunch was sorted by hand",
             "and careful work in the vineyard paid off"]),
}


def season_sentence(c):
    cond = condition(c.region.state, c.va)
    start, end = SEASON_TEXT[cond]
    return "%d was %s in %s, %s." % (c.va, pick(start), region_text(c.region.short), pick(end))


def making_sentence(c):
    fam_ = c.family
    months = rng.choice([10, 12, 14, 15, 16, 18, 20, 22, 24])
    new = rng.choice([0, 10, 15, 20, 25, 30, 35, 40, 50])
    new_text = "all of it seasoned" if new == 0 else "%d per cent new" % new
    if fam_ in ("shiraz", "cabernet", "rhone", "mediterranean"):
        ferment = pick([
            "Fermented in small open fermenters with hand plunging, then basket pressed",
            "Crushed to open fermenters and fermented with wild yeast before basket pressing",
            "Fermented on skins for %s days with gentle pump-overs" % number_word(rng.randint(7, 14)),
            "A long, cool ferment and three weeks on skins built fine tannins",
            "About %d per cent whole bunches went into the ferment for lift and spice" % rng.choice([10, 15, 20, 30]),
            "Each block was picked and fermented separately",
        ])
        oak = pick([
            "matured for %d months in French oak hogsheads, %s" % (months, new_text),
            "aged for %d months in a mix of French and American oak" % months,
            "matured for %d months in older French puncheons so the fruit leads" % months,
            "aged in large old oak vats for %d months" % months,
            "matured for %d months in barriques, %s, and bottled without fining" % (months, new_text),
        ])
        if c.tier == "entry":
            oak = pick(["given a short spell in seasoned oak", "aged briefly in older oak and stainless steel",
                        "kept in tank and old barrels for %s months" % number_word(rng.randint(6, 10))])
        return "%s, %s." % (ferment, oak)
    if fam_ == "pinot":
        return pick([
            "Hand-picked and sorted, %s, the fruit was cold soaked for a week before a wild ferment in small open "
            "vats. It spent %d months in French barriques, %s." % (
                pick(["fully destemmed", "with %d per cent whole bunches" % rng.choice([15, 20, 25, 30, 40, 50])]),
                rng.choice([9, 10, 11, 12, 15]), new_text),
            "Fermented with wild yeast in small batches and plunged by hand, then aged for %s months in French oak "
            "and bottled unfined and unfiltered." % number_word(rng.choice([10, 11, 12, 14])),
            "A gentle winemaking: destemmed whole berries, a wild ferment, a light touch with oak "
            "(%s) and an early bottling to keep the perfume." % new_text,
        ])
    if fam_ == "chardonnay" and c.tier == "entry":
        return pick([
            "Fermented mostly in stainless steel, with a small portion in older French oak for texture.",
            "Cool fermented in tank, with a few months on lees and a little seasoned oak.",
        ])
    if fam_ == "chardonnay":
        return pick([
            "Whole-bunch pressed straight to French oak puncheons, %s, for a wild ferment, then left on lees for "
            "%s months." % (new_text, number_word(rng.choice([9, 10, 11, 12]))),
            "Fermented in barrel with indigenous yeast; %s malolactic fermentation, and occasional lees stirring "
            "over %s months." % (pick(["no", "partial", "about a third"]),
                                 number_word(rng.choice([8, 9, 10, 11]))),
            "Pressed gently, settled briefly and fermented in a mix of barrels and a large foudre; %s." % pick([
                "the malolactic was blocked to keep the line tight", "part of the wine went through malolactic",
                "it stayed on lees until bottling"]),
        ])
    if fam_ in ("aromatic", "semillon", "sauv"):
        extra = ""
        if c.variety in ("Semillon Sauvignon Blanc", "Sauvignon Blanc Semillon") and rng.random() < 0.5:
            extra = " A small portion was fermented in older French oak for texture."
        return pick([
            "Picked in the cool of night, gently pressed and fermented cool in stainless steel to keep every "
            "aromatic, then bottled early.",
            "Free-run juice only, cool fermented in tank with a neutral yeast and no oak.",
            "Machine harvested at dawn, the fruit was pressed straight away; the juice was cold settled and "
            "fermented slowly at low temperature.",
            "Hand-picked, whole-bunch pressed and fermented in stainless steel, with a few months on fine lees "
            "before bottling.",
            "The fruit was picked at first light over %s days, pressed as whole bunches and fermented in stainless "
            "steel at about %d degrees." % (number_word(rng.randint(2, 5)), rng.randint(12, 15)),
            "Picked in %s passes to capture both riper and crisper fruit, then fermented cool and kept on lees "
            "until %s." % (pick(["two", "three"]), pick(["late winter", "early spring", "bottling"])),
            "Fermented cold and slow over %s weeks in stainless steel, with no oak and no malolactic fermentation, "
            "so nothing stands between the fruit and the glass." % pick(["three", "four", "five"]),
        ]) + extra
    if fam_ == "textural":
        return pick([
            "Fermented with some solids in older oak, then left on lees for texture.",
            "A portion was fermented on skins for a few days; the rest was pressed to tank and old barrels.",
            "Gently pressed and fermented in a mix of stainless steel and seasoned barrels, with lees stirring for "
            "a rounder palate.",
            "Cool fermented in tank and bottled young to capture its freshness.",
            "Whole bunches were pressed gently and about a third of the juice went to old puncheons; the rest "
            "stayed in tank.",
            "Fermented with wild yeast in tank, then aged on lees for %s months with a regular stir." % number_word(
                rng.randint(3, 8)),
            "Picked by hand in the early morning and fermented in a mix of tank and clay amphorae.",
        ])
    if fam_ == "dessert":
        return ("Botrytis-affected fruit was picked by hand in several passes through late autumn. The ferment was "
                "slow and was stopped with plenty of natural sweetness left, and the wine spent a short time in "
                "French oak.")
    if fam_ == "sparkling":
        if c.nv:
            return ("Made by the traditional method from a blend of several vintages, with %s months on lees in "
                    "bottle before disgorging and a %s dosage." % (number_word(rng.choice([15, 18, 20])),
                                                                   pick(["low", "modest", "light"])))
        return ("Made by the traditional method, with %d months on lees in bottle before disgorging; the dosage "
                "is kept low so the fruit and lees speak for themselves." % rng.choice([30, 36, 42, 48, 60]))
    if fam_ == "prosecco":
        return ("Picked early for natural acidity, then given its second fermentation in a pressurised tank to keep "
                "it fresh and fruity.")
    if fam_ == "sparkling_red":
        return ("The base wine spent a year in old oak before its second fermentation in bottle and %s months on "
                "lees; the dosage includes a little old vintage fortified." % number_word(rng.choice([12, 15, 18])))
    if fam_ == "muscat":
        grape = "Muscat a Petits Grains Rouge" if c.variety == "Muscat" else "Muscadelle"
        return pick([
            "Made from %s left on the vine until the berries begin to shrivel, fortified early to keep the grape's "
            "sweetness, and aged in old casks under a tin roof where summer heat concentrates it year by year." %
            grape,
            "%s grapes, picked very ripe and fortified with neutral spirit, then aged in a solera of old casks for "
            "an average of about %s years." % (grape, number_word(c.avg_age) if c.avg_age <= 20 else c.avg_age),
        ])
    if fam_ == "tawny":
        if c.variety == "Fortified Verdelho":
            return ("Verdelho fortified part way through fermentation and aged for many years in old barrels, "
                    "where it slowly takes on colour and nutty complexity.")
        options = ["A blend of Grenache, Shiraz and Mataro, fortified and aged in old barrels and topped up from a "
                   "fractional blend; the average age is around %s years." % number_word(c.avg_age)]
        if c.winery.established < 1960:
            options.append("Blended from old barrels laid down over several decades, some filled by %s %s." % (
                c.winery.founder_first, c.winery.family))
        return pick(options)
    if fam_ == "vintage_fort":
        return pick([
            "Shiraz and Touriga Nacional, fortified part way through fermentation with fine brandy spirit, then "
            "aged briefly in large old oak and bottled young so it can develop in the bottle.",
            "Made only in the best years from dry-grown Shiraz; the wine is fortified on skins and bottled after "
            "about two years in old casks.",
        ])
    if fam_ == "apera":
        return pick([
            "Palomino and Pedro Ximenez, fortified and aged in a solera of old barrels, some under a layer of flor.",
            "Aged for many years in a solera of old barrels, where it slowly gains its nutty, tangy character.",
        ])
    return "Made with care and a light touch."


def description_sentence(c):
    f = fruits(c, 3)
    a = accents(c, 2)
    s = fam(c, "structure")
    fin = fam(c, "finish")
    return pick([
        "In the glass it shows %s, %s and %s, with %s and %s." % (f[0], f[1], bare(a[0]), s, fin),
        "Expect %s and %s on the nose and %s palate with %s." % (f[0], bare(a[0]), with_an(fam(c, "body")), s),
        "The result is %s wine of %s and %s, with %s and %s." % (with_an(fam(c, "adj")), f[0], bare(a[0]), s,
                                                                  fin),
        "%s and %s lead the way, with %s in support and %s." % (cap(f[0]), f[1], bare(a[0]), fin),
    ])


def cellar_sentence(c):
    if c.type == "fortified" and c.nv:
        return pick([
            "Ready to drink when bottled; there is no need to cellar it, and an opened bottle keeps well for "
            "several weeks.",
            "Serve at cellar temperature, or slightly chilled in summer.",
            "It will not improve in bottle, so enjoy it now; once opened it keeps for a month or more.",
            "Keep an opened bottle upright and out of the light and it will stay fresh for weeks.",
            "Pour a small glass after dinner; it needs no decanting.",
        ])
    if c.nv:
        return pick(["Ready to drink on release; serve well chilled.", "Enjoy it young, well chilled."])
    if c.peak is None:
        return "Drink it while it is young and bright."
    if c.peak <= 2026:
        return pick(["It is drinking at its best now.", "Drink it now while it is at its peak.",
                     "It is in a lovely place right now.", "Open it now; it has reached its peak.",
                     "This is the moment to drink it."])
    if c.variety == "Vintage Fortified":
        return pick(["It will keep building in bottle for many years and should be at its best around %d." % c.peak,
                     "Give it time: decant it, and look for its best drinking around %d." % c.peak])
    if c.variety == "Riesling" and c.peak - c.va >= 6:
        return ("Lovely now, it will gain honeyed, toasty notes in the cellar; look at it again around %d." %
                c.peak)
    if c.variety == "Semillon" and c.peak - c.va >= 6:
        return ("Delicious young, it will build toast and honey over the years and should be at its best around %d."
                % c.peak)
    if c.type == "red" and c.peak - c.va >= 10:
        return pick(["Decant it if you open it in the next few years; it will be at its best around %d." % c.peak,
                     "Cellar with confidence until %d." % c.peak,
                     "Built for the long haul: it should drink well to %d and beyond." % c.peak])
    return pick(["Drinking well now, it will hold until about %d." % c.peak,
                 "Best enjoyed by %d." % c.peak,
                 "Enjoy it over the next %s years." % number_word(max(2, min(c.peak - 2025, 12)))])


def food_sentence(c):
    foods = picks(FAMILIES[c.family]["food"], 2)
    return pick(["Serve it with %s." % foods[0], "Try it with %s or %s." % (foods[0], foods[1]),
                 "A natural partner for %s." % foods[0], "Perfect with %s." % foods[0]])


def story_sentence(c):
    lk = c.label_kind
    if lk == "character":
        return "%s %s." % (full_label(c), N.LABEL_CHARACTERS[c.label[4:]])
    if lk == "person":
        person_name = c.label.replace("'s Block", "").replace("'s Row", "").replace("Old ", "")
        if rng.random() < 0.6:
            return "The wine is named for %s, who %s." % (person_name, pick([
                "planted the first vines on the property", "ran the vineyard through the lean years of the 1970s",
                "kept the old vines when everyone else was pulling theirs out",
                "still prunes a row or two each winter", "first bottled wine under the family name"]))
        return "%s was %s, and the label keeps the name on the table." % (person_name, pick([
            "the founder's youngest child", "a much-loved great-grandparent", "the family's first winemaker",
            "the neighbour who taught us to prune"]))
    if lk == "geology":
        if c.label == "Terra Firma":
            return "The name is a nod to the solid ground this wine grows in."
        return "The name comes from the %s that lies just beneath the topsoil." % pick([
            "rock", "band of stone", "hard layer"])
    if lk == "reserve":
        if c.label in ("Old Vine", "Heritage Vines"):
            return "The %s label is kept for the oldest plantings on the property." % c.label
        if c.label == "Single Vineyard":
            return "As the name says, this wine comes from one site only and is never blended."
        if c.label in ("Limited Release", "Small Batch"):
            return "Only a few hundred cases are made, and most go to the mailing list."
        if c.label == "Museum Release":
            return "The wine is held back in the winery's cellar and released with some bottle age."
        return pick(["Only the best barrels of the year go into the %s blend." % c.label,
                     "The %s wine is made only in years that deserve it." % c.label])
    if lk == "icon":
        return pick(["This is the wine the family is proudest of, made in small amounts from the best fruit.",
                     "Only a few hundred cases are made, from the finest rows on the property."])
    if lk == "planting":
        return "Those vines were planted by %s %s and have never been irrigated." % (c.winery.founder_first,
                                                                                    c.winery.family)
    return None


def winemaker_note(c):
    if c.type == "fortified" and c.nv:
        parts = [making_sentence(c), description_sentence(c)]
        if rng.random() < 0.6:
            parts.append(cellar_sentence(c))
        if rng.random() < 0.6:
            parts.append(food_sentence(c))
        if c.grade in ("Grand", "Rare") and rng.random() < 0.7:
            parts.insert(0, "The oldest wine in the blend was laid down by %s %s, and only a little is drawn off "
                            "each year." % (c.winery.founder_first, c.winery.family))
        return " ".join(parts[:5])
    story = story_sentence(c) if rng.random() < 0.55 else None
    parts = []
    if story:
        parts.append(story)
    if c.type == "sparkling":
        own = {"Sparkling Pinot Chardonnay": "The Pinot Noir and Chardonnay are picked by hand from separate blocks "
                                             "and pressed as whole bunches, keeping only the gentlest pressings.",
               "Blanc de Blancs": "Only Chardonnay goes into this wine, picked early from the coolest rows.",
               "Blanc de Noirs": "Made from Pinot Noir alone, pressed so gently that the juice stays almost white.",
               "Sparkling Rose": "A little still Pinot Noir is blended in before bottling for the colour.",
               "Sparkling Shiraz": "The Shiraz comes from old vines on %s." % c.winery.soil,
               "Prosecco": "The Prosecco vines grow on %s near %s." % (c.winery.soil, c.winery.town)}
        if c.variety in own and rng.random() < 0.5:
            parts.append(own[c.variety])
        else:
                parts.append(pick(["The base wines come from %s on %s." % (pick(["the coolest blocks of the estate",
                                                                             "estate vineyards",
                                                                             "high, cool sites"]),
                                                                       c.winery.soil),
                               "The fruit is picked early from %s, when acidity is high and flavours delicate." %
                               pick(["the estate", "cool, high sites near %s" % c.winery.town])]))
    else:
        parts.append(vineyard_sentence(c))
    optional = []
    if not c.nv and rng.random() < 0.6:
        optional.append(("season", season_sentence(c)))
    optional.append(("making", making_sentence(c)))
    if rng.random() < 0.7:
        optional.append(("describe", description_sentence(c)))
    if rng.random() < 0.6:
        optional.append(("cellar", cellar_sentence(c)))
    if rng.random() < 0.4:
        optional.append(("food", food_sentence(c)))
    want = rng.choice([2, 3, 3, 4, 4, 5, 5])
    for _, text in optional:
        if len(parts) >= want and _ != "making":
            continue
        parts.append(text)
    # The making sentence may be two sentences; that is fine.
    text = " ".join(parts)
    if len(text) > 420 and rng.random() < 0.35:
        # Long notes sometimes get a paragraph break before the tasting part.
        cut = len(parts) // 2
        text = " ".join(parts[:cut]) + "\n" + " ".join(parts[cut:])
    return text


def write_wine_prose(c):
    if c.type == "fortified":
        c.brief = brief_fortified(c)
    elif c.type == "sparkling":
        c.brief = brief_sparkling(c)
    else:
        c.brief = brief_table(c)
    c.partaker = partaker_note(c)
    c.winemaker = winemaker_note(c)


# ----------------------------------------------------------------------------------------------- prose: wineries

PREV_USE = ["dairy farm", "sheep grazing property", "apple orchard", "cherry orchard", "potato farm",
            "wheat and barley farm", "cattle run", "almond grove", "market garden", "olive grove",
            "horse stud", "hay paddock"]
CAREERS = ["engineering", "medicine", "teaching", "the law", "geology", "advertising", "nursing", "banking",
           "journalism", "the navy", "architecture", "software"]
BUILDINGS = ["a restored stone barn", "the old woolshed", "a converted dairy", "the original slab hut",
             "a rammed-earth building among the vines", "the old blacksmith's shop",
             "a corrugated-iron shed with wide verandahs", "the 1880s stone cellar", "a former schoolhouse",
             "a timber pavilion overlooking the dam"]
CELLAR_OFFERS = ["offers tastings with local cheese platters", "serves long lunches on weekends",
                 "looks out over the vines to %s", "doubles as a small gallery for local artists",
                 "has a lawn and a barbecue for families", "runs guided tastings of older vintages",
                 "sells wood-fired pizzas on Sundays"]
APPROACHES = ["wild yeast and minimal intervention", "gentle handling and older oak",
              "whole-bunch ferments and fine tannins", "picking early for freshness and energy",
              "long ageing before release", "small open fermenters and an old basket press",
              "single-site wines that show where they grow", "traditional methods learned from the family",
              "restraint: less new oak and more vineyard"]
PRACTICES = ["hand-pruned and hand-picked", "dry-grown", "farmed organically", "managed with biodynamic "
             "preparations", "grown with native grasses between the rows", "grown without irrigation",
             "tended by a small, permanent crew", "netted against birds each summer"]


def winery_varieties(w):
    seen = []
    for wine in w.wines:
        if wine.type in ("red", "white") and wine.variety not in seen:
            for part in split_blend(wine.variety):
                if part not in seen:
                    seen.append(part)
    return seen


def split_blend(variety):
    blends = {"Grenache Shiraz Mourvedre": ["Grenache", "Shiraz", "Mourvedre"],
              "Shiraz Viognier": ["Shiraz", "Viognier"], "Cabernet Merlot": ["Cabernet Sauvignon", "Merlot"],
              "Shiraz Cabernet": ["Shiraz", "Cabernet Sauvignon"], "Cabernet Shiraz": ["Cabernet Sauvignon", "Shiraz"],
              "Cabernet Malbec": ["Cabernet Sauvignon", "Malbec"], "Marsanne Roussanne": ["Marsanne", "Roussanne"],
              "Semillon Sauvignon Blanc": ["Semillon", "Sauvignon Blanc"],
              "Sauvignon Blanc Semillon": ["Sauvignon Blanc", "Semillon"], "Botrytis Semillon": ["Semillon"]}
    return blends.get(variety, [variety])


def origin_paragraph(w):
    founder = "%s %s" % (w.founder_first, w.family)
    r = w.region
    if w.established < 1930:
        origin = pick(ORIGINS.get(w.heritage, ORIGINS["anglo"]))
        gens = min(6, max(3, (2025 - w.established) // 28))
        return pick([
            "%s arrived from %s in the %ds and planted the first vines at %s in %d. %s generations later, the %s "
            "family still works the same land." % (founder, origin, (w.established - 5) // 10 * 10, w.name,
                                                   w.established, cap(number_word(gens)), w.family),
            "%s is one of the oldest family wineries in %s. The first vines went into the %s in %d, planted by %s, "
            "a settler from %s, and %s." % (
                w.name, r.the, w.soil, w.established, founder, origin,
                "a handful of those original vines still crop every year"
                if any(x.variety in OLD_VINE_VARIETIES for x in w.wines) else
                "the vineyard was replanted in the %ds with the varieties grown today" % pick([1970, 1980, 1990])),
            "Founded in %d by %s, who had come out from %s with little more than a box of cuttings, %s is now in "
            "the hands of the %s generation of the family." % (w.established, founder, origin, w.name,
                                                               ordinal(gens)),
        ])
    if w.established < 1975:
        return pick([
            "The %s family bought the property in %d, when it was %s. The first vines were planted %s, and the "
            "first wine was made in a borrowed shed." % (w.family, w.established, with_an(pick(PREV_USE)),
                                                         pick(["that winter", "the following spring",
                                                               "a few years later"])),
            "%s and %s %s planted %s in %d, at a time when few people believed %s could grow fine wine. "
            "Their children run it today." % (w.founder_first, w.partner_first, w.family, w.name, w.established,
                                              r.the),
            "%s was established in %d by %s, one of the pioneers of the modern wine industry in %s." % (
                w.name, w.established, founder, r.the),
        ])
    return pick([
        "%s and %s %s planted %s in %d on a former %s outside %s." % (
            w.founder_first, w.partner_first, w.family, w.name, w.established, pick(PREV_USE), w.town),
        "%s began in %d, when %s swapped a career in %s for a few hectares of %s near %s." % (
            w.name, w.established, founder, pick(CAREERS), w.soil, w.town),
        "Established in %d, %s is %s near %s, within sight of %s." % (
            w.established, w.name, "a small family vineyard" if w.cases < 8000 else "a family-owned winery", w.town,
            w.landmark),
        "%s found this site in %d after a long search for %s, and planted it the following year." % (
            founder, w.established - 1, pick(["the right soil", "a cool, north-facing slope", "free-draining ground",
                                              "a site with real character"])),
    ])


def vineyard_paragraph(w):
    lo, hi = ELEVATION.get(w.region.short, (20, 250))
    elev = rng.randrange(lo, hi + 1, 10) if hi > lo else lo
    # A hectare gives a few hundred cases; bigger wineries also buy in fruit.
    ha = max(2, round(w.cases / rng.uniform(250, 550 if w.cases < 15000 else 900)))
    vs = winery_varieties(w)
    vs_text = join(vs[:4]) if vs else "a handful of varieties"
    return pick([
        "The %d-hectare vineyard lies at %d metres on %s, facing %s, with %s." % (ha, elev, w.soil, w.aspect,
                                                                             w.climate),
        "Today %d hectares are planted to %s, all %s." % (ha, vs_text, pick(PRACTICES)),
        ("%s and %s shape the wines; the oldest block, planted in %d, still gives the best fruit." % (
            cap(w.soil), w.climate, w.vine_year_old)) if w.vine_year_old <= 2000 else
        ("%s and %s shape the wines, and the young vines are already showing what the site can do." % (
            cap(w.soil), w.climate)),
        "The vines grow on %s at about %d metres, with %s, and are %s." % (w.soil, elev, w.climate,
                                                                          pick(PRACTICES)),
    ])


def style_paragraph(w):
    fortified_house = sum(1 for x in w.wines if x.type == "fortified") >= 2 and w.established < 1935
    offer = pick(CELLAR_OFFERS)
    if "%s" in offer:
        offer = offer % w.landmark
    makers = w.winemaker.replace(" & ", " and ")
    options = [
        ("Winemakers %s favour %s." if " and " in makers else "Winemaker %s favours %s.") % (makers,
                                                                                            pick(APPROACHES)),
        "The cellar door occupies %s and %s." % (pick(BUILDINGS), offer),
        "Production is small, around %s cases a year, and most of it is sold through the cellar door and the "
        "mailing list." % thousands(w.cases) if w.cases < 8000 else
        "The wines are sold across Australia and in a handful of export markets.",
    ]
    if fortified_house:
        options.append("The tin-roofed sheds behind the winery hold hundreds of old casks, some of them filled "
                       "before the Second World War, and each year only a little is drawn off for bottling.")
    chosen = picks(options, rng.randint(1, 2))
    if fortified_house and options[-1] not in chosen and rng.random() < 0.6:
        chosen.append(options[-1])
    return " ".join(chosen)


def winery_description(w):
    paragraphs = [origin_paragraph(w)]
    n = rng.choice([1, 2, 2, 3, 3])
    second = vineyard_paragraph(w)
    third = style_paragraph(w)
    if n == 1:
        paragraphs[0] += " " + pick([second, third])
    elif n == 2:
        paragraphs.append(pick([second + " " + third, second, third]))
    else:
        paragraphs.append(second)
        paragraphs.append(third)
    return "\n".join(paragraphs)


# ----------------------------------------------------------------------------------------------- assembly

def build():
    used_names, used_phones = set(), set()
    wineries = []
    for region in REGION_LIST:
        for _ in range(region.count):
            wineries.append(make_winery(region, used_names, used_phones))
    wines = []
    vintages = []
    key = 0
    for w in wineries:
        w.aspect = pick(["north", "north-east", "east", "north-west", "south-east"])
        w.vine_year_old = max(w.established, rng.randint(w.established, max(w.established, 1995)))
        w.wines = []
        w.has_icon = False
        w.grade_start = {}
        used_labels = set()
        existing = []
        first_wine_forced = not wineries.index(w)
        for slot in range(w.n_wines):
            if first_wine_forced and slot == 0:
                variety = "Semillon" if "Semillon" in w.region.groups["white"] else pick(list(w.region.groups["white"]))
            else:
                variety = choose_variety(w.region, existing)
            if variety is None:
                continue
            same_before = existing.count(variety)
            existing.append(variety)
            wine = make_wine(w, variety, same_before, used_labels)
            key += 1
            wine.key = key
            wine.winery = w
            wine.region = w.region
            wine.cool = w.region.cool
            if wine.nv:
                wine.years = []
            else:
                wine.years = vintage_run(w, wine)
                if first_wine_forced and slot == 0:
                    wine.years = list(range(LAST_YEAR, LAST_YEAR - len(wine.years), -1))
            w.wines.append(wine)
            wines.append(wine)
        finish_winery_contacts(w)
    for w in wineries:
        for wine in w.wines:
            # Vine age for the notes: never before the winery was founded, and before the first vintage.
            first_year = min(wine.years) if wine.years else 2015
            earliest = max(w.established, min(first_planting(wine.variety), first_year - 3))
            young_limit = max(earliest, first_year - 3)
            planted = rng.randint(earliest, young_limit)
            age = LAST_YEAR - planted
            if wine.label_kind == "planting":
                wine.vine_phrase = "vines planted in %s" % wine.label.split()[0]
            elif age >= 60 and wine.variety in ("Shiraz", "Grenache", "Mourvedre", "Grenache Shiraz Mourvedre"):
                wine.vine_phrase = "dry-grown bush vines planted in %d" % planted
            elif age >= 35:
                wine.vine_phrase = pick(["vines planted in %d" % planted, "old vines planted in %d" % planted,
                                         "vines more than %s years old" % (number_word(age // 10 * 10)
                                                                           if age < 100 else "a hundred")])
            elif age >= 15:
                wine.vine_phrase = pick(["vines planted in %d" % planted, "%d-year-old vines" % age,
                                         "mature vines planted in %d" % planted])
            else:
                wine.vine_phrase = pick(["young vines planted in %d" % planted, "vines planted in %d" % planted])
            if wine.nv:
                wine.va = None
                wine.ref_year = rng.randint(2018, 2025)
                wine.peak = None
            else:
                idx = 0 if rng.random() < 0.55 else min(len(wine.years) - 1, rng.choice([1, 1, 2]))
                if wine.label == "Museum Release":
                    idx = min(len(wine.years) - 1, rng.randint(5, 10))
                wine.va = wine.years[idx]
                lag = {"white": rng.randint(0, 1), "red": rng.randint(1, 3), "sparkling": rng.randint(3, 5),
                       "fortified": rng.randint(2, 4)}[wine.type]
                if wine.label == "Museum Release":
                    lag = rng.randint(8, 12)
                wine.ref_year = clamp(wine.va + lag, 2018, LAST_YEAR)
            rows = make_vintages(w, wine) if wine.years else []
            if wine.va is not None:
                row = next(r for r in rows if r[1] == wine.va)
                wine.peak = row[2] if row[2] != "" else None
            vintages.extend(rows)
            wine.label_id = wine.key if rng.random() < 0.72 else 0
            write_wine_prose(wine)
        w.description = winery_description(w)
    # Some long winemaker's notes stand without a brief note; the program then shows a cut-down winemaker note.
    long_ones = [wine for wine in wines if len(wine.winemaker) > 300]
    for wine in picks(long_ones, max(12, len(wines) // 25)):
        wine.brief = ""
    return wineries, wines, vintages


# ----------------------------------------------------------------------------------------------- output

def write_csv(path, header, rows):
    with open(path, "w", encoding="utf-8", newline="") as f:
        writer = csv.writer(f, lineterminator="\n", quoting=csv.QUOTE_MINIMAL)
        writer.writerow(header)
        for row in rows:
            writer.writerow(row)


def write_all(out_dir, wineries, wines, vintages):
    os.makedirs(out_dir, exist_ok=True)
    used_regions = [r for r in REGION_LIST if any(w.region is r for w in wineries)]
    write_csv(os.path.join(out_dir, "regions.csv"), ["region"], [[r.name] for r in used_regions])
    write_csv(os.path.join(out_dir, "wineries.csv"),
              ["winery", "region", "title", "address1", "address2", "phone", "fax", "email", "winemaker",
               "established", "cases_per_year", "open", "web", "description"],
              [[w.name, w.region.name, w.title, w.address1, w.address2, w.phone, w.fax, w.email, w.winemaker,
                w.established_text, w.cases_text, w.open, w.web, w.description] for w in wineries])
    write_csv(os.path.join(out_dir, "wines.csv"),
              ["wine", "winery", "label", "variety", "type", "rating", "merit", "valued_vintage", "value",
               "reference_year", "label_id", "brief_notes", "partaker_notes", "winemaker_notes"],
              [[x.key, x.winery.name, x.label, x.variety, x.type, x.rating, x.merit,
                "NV" if x.va is None else x.va, money(x.value), x.ref_year, x.label_id, x.brief, x.partaker,
                x.winemaker] for x in wines])
    write_csv(os.path.join(out_dir, "vintages.csv"),
              ["wine", "vintage", "peak", "merit", "gold", "silver", "bronze", "trophies", "alcohol"],
              vintages)


def main():
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.normpath(
        os.path.join(HERE, "..", "..", "data", "reference"))
    wineries, wines, vintages = build()
    write_all(out_dir, wineries, wines, vintages)
    import check_reference
    problems = check_reference.check(out_dir)
    for p in problems:
        print("problem:", p)
    print("%d regions, %d wineries, %d wines, %d vintages -> %s" % (
        len({w.region.name for w in wineries}), len(wineries), len(wines), len(vintages), out_dir))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
