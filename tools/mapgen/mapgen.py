#!/usr/bin/env python3
"""Draws the program's region map pictures from real coastline and state-border data with GMT.

Run by hand (the build never runs it); the PNG files it writes are committed in data/Images:

    tools/mapgen/mapgen.py [output-dir]      # default: data/Images next to this script's repository

Needs the Debian packages gmt, gmt-dcw, gmt-gshhg-low and ghostscript, and ImageMagick's `convert`
for the palette PNGs. Rewrites the fitted extents and the residual tables in README.md beside it.

The program draws each map's labels itself, centred at fixed percent positions of the picture (the
table in src/reference/Maps.cpp). This script chooses each picture's geographic extent so that those
positions fall on the real places the labels name: for every map it fits, by least squares and one
axis at a time, the linear relation between a label's percent position and its place's longitude
(or latitude) in an equidistant cylindrical projection, in which both are linear. A region's place
is marked by a dot just under its label (under the last line of a label of several lines), so the
fitted point is that spot, not the label's centre; the offset is a few pixels at the default window
size (see DotBelowPx), turned into percent of the map's height there.
"""

import math
import os
import re
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))

# The label font and the map's height at the default 812 x 476 window, measured in the program
# (MapTextImage's font and MapMapPanel's height on the Maps page under the offscreen platform).
LabelHeightPx = 14
DefaultPanelHeightPx = 368
# The dot's centre lies this far under the centre of a label's last line.
DotBelowPx = LabelHeightPx // 2 + 6

# The longer side of each picture, in pixels, and the resolution GMT draws at.
LongSidePx = 900
Dpi = 150

# Places: latitude, longitude and where the coordinates come from.
#   G: the GeoNames "cities15000" gazetteer as Debian ships it in libgeonames0 0.3.0-1 (CC BY 4.0)
#   A: a small town or a region's centre that the gazetteer above does not list; approximate
#      coordinates (to about 0.02 degrees) from the developer's own list, each a town that a
#      road atlas shows by the same name
#   S: a point inside a state where its name is written on the top map (chosen, not measured)
PLACES = {
    # top map: the states
    "Western Australia": (-25.5, 121.5, "S", "inside the state"),
    "Northern Territory": (-19.5, 133.5, "S", "inside the territory"),
    "Queensland": (-22.5, 144.5, "S", "inside the state"),
    "South Australia": (-30.0, 135.5, "S", "inside the state"),
    "New South Wales": (-32.5, 146.5, "S", "inside the state"),
    "Victoria": (-37.0, 144.0, "S", "inside the state"),
    "Tasmania": (-42.0, 146.6, "S", "inside the state"),
    "Canberra": (-35.2835, 149.1281, "G", "Canberra"),
    # Western Australia
    "Great Southern": (-34.63, 117.67, "A", "Mount Barker"),
    "Margaret River": (-33.955, 115.075, "A", "Margaret River"),
    "Perth": (-31.9522, 115.8614, "G", "Perth"),
    "Pemberton": (-34.443, 116.035, "A", "Pemberton"),
    "South West Coastal Plain": (-33.3271, 115.6414, "G", "Bunbury"),
    "Swan Valley": (-31.83, 116.02, "A", "Herne Hill"),
    # Northern Territory
    "Alice Springs": (-23.6975, 133.8836, "G", "Alice Springs"),
    # Queensland
    "Granite Belt": (-28.655, 151.934, "A", "Stanthorpe"),
    "South Burnett": (-26.540, 151.839, "A", "Kingaroy"),
    # South Australia
    "Adelaide": (-34.9287, 138.5986, "G", "Adelaide"),
    "Barossa Valley": (-34.523, 138.960, "A", "Tanunda"),
    "Clare Valley": (-33.834, 138.611, "A", "Clare"),
    "Coonawarra": (-37.292, 140.834, "A", "Coonawarra"),
    "Eden Valley": (-34.650, 139.092, "A", "Eden Valley"),
    "Langhorne Creek": (-35.296, 139.040, "A", "Langhorne Creek"),
    "McLaren Vale": (-35.219, 138.546, "A", "McLaren Vale"),
    "Mt Gambier": (-37.8318, 140.7792, "G", "Mount Gambier"),
    "Padthaway": (-36.600, 140.491, "A", "Padthaway"),
    "The Riverland": (-34.283, 140.601, "A", "Berri"),
    # New South Wales
    "Hastings River": (-31.4308, 152.9089, "G", "Port Macquarie"),
    "Big Rivers": (-34.58, 142.75, "A", "Euston"),
    "Cowra": (-33.835, 148.691, "A", "Cowra"),
    "Griffith": (-34.2885, 146.0509, "G", "Griffith"),
    "Hilltops": (-34.313, 148.301, "A", "Young"),
    "Hunter Valley": (-32.8321, 151.3562, "G", "Cessnock"),
    "Upper Hunter": (-32.265, 150.889, "A", "Muswellbrook"),
    "Mudgee": (-32.595, 149.587, "A", "Mudgee"),
    "Murrumbidgee": (-34.51, 144.84, "A", "Hay"),
    "Orange": (-33.284, 149.1002, "G", "Orange"),
    "Southern Highlands": (-34.478, 150.418, "A", "Bowral"),
    "South Coast": (-34.884, 150.600, "A", "Nowra"),
    "Sydney": (-33.8678, 151.2073, "G", "Sydney"),
    # Victoria
    "Ballarat": (-37.5662, 143.8496, "G", "Ballarat"),
    "Central Victoria": (-36.7582, 144.2802, "G", "Bendigo"),
    "Geelong": (-38.1471, 144.3607, "G", "Geelong"),
    "Gippsland": (-38.1953, 146.5415, "G", "Traralgon"),
    "Grampians": (-37.152, 142.856, "A", "Great Western"),
    "King Valley": (-36.768, 146.409, "A", "Whitfield"),
    "Macedon": (-37.247, 144.452, "A", "Kyneton"),
    "Mornington Peninsula": (-38.378, 145.015, "A", "Red Hill"),
    "Mountain Country": (-37.053, 146.083, "A", "Mansfield"),
    "North Central Victoria": (-36.265, 143.350, "A", "Charlton"),
    "North East Victoria": (-36.358, 146.687, "A", "Beechworth"),
    "North West Victoria": (-34.1855, 142.1625, "G", "Mildura"),
    "Pyrenees": (-37.089, 143.474, "A", "Avoca"),
    "Rutherglen": (-36.054, 146.461, "A", "Rutherglen"),
    "South West Victoria": (-37.744, 142.022, "A", "Hamilton"),
    "Yarra Valley": (-37.654, 145.517, "A", "Healesville"),
    # Tasmania
    "Northern Tasmania": (-41.0558, 145.9038, "G", "Burnie"),
    "Southern Tasmania": (-42.8794, 147.3294, "G", "Hobart"),
    "Tamar Valley": (-41.30, 146.95, "A", "Exeter"),
    # the Burnett map, which has no labels of its own: towns drawn into the picture
    "Kingaroy": (-26.540, 151.839, "A", "Kingaroy"),
    "Nanango": (-26.672, 152.002, "A", "Nanango"),
    "Murgon": (-26.241, 151.941, "A", "Murgon"),
    "Wondai": (-26.318, 151.873, "A", "Wondai"),
    "Brisbane": (-27.4679, 153.0281, "G", "Brisbane"),
}

# The labels of each map as the program's table places them: (text, X %, Y %, lines, place, dot).
# A label of several lines is one table entry per line; `lines` counts them, the dot goes under
# the last. Labels whose place is a state's name point have no dot.
MAPS = [
    {
        "picture": "MapAus", "title": "Wine Regions of Australia", "shade": "all",
        "labels": [
            ("Western Australia", 19, 48, 1, "Western Australia", False),
            ("Northern Territory", 48, 24, 2, "Northern Territory", False),
            ("Queensland", 74, 40, 1, "Queensland", False),
            ("South Australia", 51, 57, 1, "South Australia", False),
            ("New South Wales", 80, 61, 1, "New South Wales", False),
            ("ACT", 85, 72, 1, "Canberra", True),
            ("Victoria", 74, 80, 1, "Victoria", False),
            ("Tasmania", 79, 94, 1, "Tasmania", False),
        ],
    },
    {
        "picture": "MapWA", "title": "Western Australia", "shade": "AU.WA",
        "labels": [
            ("Great Southern", 32, 89, 1, "Great Southern", True),
            ("Margaret River", 14, 81, 1, "Margaret River", True),
            ("Perth", 17, 54, 1, "Perth", True),
            ("Pemberton", 21, 85, 1, "Pemberton", True),
            ("South West Coastal Plain", 17, 75, 1, "South West Coastal Plain", True),
            ("Swan Valley", 21, 49, 1, "Swan Valley", True),
        ],
    },
    {
        # One place fixes only where the map lies; its scale shows the whole territory.
        "picture": "MapNT", "title": "Northern Territory Wine Regions", "shade": "AU.NT",
        "span": (13.5, 17.0),
        "labels": [("Alice Springs", 50, 86, 1, "Alice Springs", True)],
    },
    {
        # Both places lie on one meridian: the width is the state's.
        "picture": "MapQld", "title": "Queensland", "shade": "AU.QLD",
        "span": (16.2, None),
        "labels": [
            ("Granite Belt", 87, 93, 1, "Granite Belt", True),
            ("South Burnett", 86, 71, 1, "South Burnett", True),
        ],
    },
    {
        "picture": "MapSA", "title": "South Australia", "shade": "AU.SA",
        "labels": [
            ("Adelaide", 65, 50, 1, "Adelaide", True),
            ("Barossa Valley", 68, 43, 1, "Barossa Valley", True),
            ("Clare Valley", 66, 36, 1, "Clare Valley", True),
            ("Coonawarra", 86, 88, 1, "Coonawarra", True),
            ("Eden Valley", 74, 47, 1, "Eden Valley", True),
            ("Langhorne Creek", 70, 59, 1, "Langhorne Creek", True),
            ("McLaren Vale", 65, 55, 1, "McLaren Vale", True),
            ("Mt Gambier", 87, 95, 1, "Mt Gambier", True),
            ("Padthaway", 85, 77, 1, "Padthaway", True),
            ("The Riverland", 88, 41, 1, "The Riverland", True),
        ],
    },
    {
        "picture": "MapNSW", "title": "New South Wales", "shade": "AU.NSW",
        "labels": [
            ("Hastings River", 84, 43, 1, "Hastings River", True),
            ("Big Rivers", 11, 60, 1, "Big Rivers", True),
            ("Cowra", 55, 57, 1, "Cowra", True),
            ("Griffith", 37, 60, 1, "Griffith", True),
            ("Hilltops", 45, 63, 1, "Hilltops", True),
            ("Hunter Valley", 74, 47, 1, "Hunter Valley", True),
            ("Upper Hunter", 68, 39, 1, "Upper Hunter", True),
            ("Mudgee", 61, 43, 1, "Mudgee", True),
            ("Murrumbidgee", 26, 63, 1, "Murrumbidgee", True),
            ("Orange", 42, 73, 1, "Orange", True),
            ("Southern Highlands", 71, 64, 2, "Southern Highlands", True),
            ("South Coast", 71, 64, 2, "South Coast", True),
            ("Sydney", 78, 57, 1, "Sydney", True),
        ],
    },
    {
        # No region labels: the territory with a margin round it.
        "picture": "MapACT", "title": "ACT", "shade": "AU.ACT",
        "extent": (148.55, 149.65, -36.02, -35.02),
        "towns": ["Canberra"],
        "labels": [],
    },
    {
        "picture": "MapVic", "title": "Victoria Wine Regions", "shade": "AU.VIC",
        "labels": [
            ("Ballarat", 38, 68, 1, "Ballarat", True),
            ("Central Victoria", 44, 51, 1, "Central Victoria", True),
            ("Geelong", 37, 77, 1, "Geelong", True),
            ("Gippsland", 65, 83, 1, "Gippsland", True),
            ("Grampians", 28, 62, 1, "Grampians", True),
            ("King Valley", 63, 53, 1, "King Valley", True),
            ("Macedon", 46, 62, 1, "Macedon", True),
            ("Mornington Peninsula", 52, 77, 2, "Mornington Peninsula", True),
            ("Mountain Country", 64, 62, 1, "Mountain Country", True),
            ("North Central Victoria", 27, 34, 2, "North Central Victoria", True),
            ("North East Victoria", 79, 53, 2, "North East Victoria", True),
            ("North West Victoria", 12, 14, 2, "North West Victoria", True),
            ("Pyrenees", 34, 57, 1, "Pyrenees", True),
            ("Rutherglen", 68, 45, 1, "Rutherglen", True),
            ("South West Victoria", 15, 75, 2, "South West Victoria", True),
            ("Yarra Valley", 56, 71, 1, "Yarra Valley", True),
        ],
    },
    {
        "picture": "MapTas", "title": "Tasmania Wine Regions", "shade": "AU.TAS",
        "labels": [
            ("Northern Tasmania", 33, 29, 1, "Northern Tasmania", True),
            ("Southern Tasmania", 63, 68, 1, "Southern Tasmania", True),
            ("Tamar Valley", 63, 31, 1, "Tamar Valley", True),
        ],
    },
    {
        # The South Burnett region; the program writes only the title and the credit on it.
        "picture": "Burnet", "title": "Burnett", "shade": None,
        "extent": (150.4, 153.6, -27.65, -25.65),
        "towns": ["Kingaroy", "Nanango", "Murgon", "Wondai", "Brisbane"],
        "labels": [],
    },
]

# Labels that the fit leaves out: their table position is far from any place of that name, and
# taking them in would pull every other label off its place. Their distance is still reported.
OUTLIERS = {("MapNSW", "Orange")}

STATES = ["AU.WA", "AU.NT", "AU.QLD", "AU.SA", "AU.NSW", "AU.ACT", "AU.VIC", "AU.TAS"]
STATE_COLOURS = {
    "AU.WA": "#f3e3b5", "AU.NT": "#f1d2b3", "AU.QLD": "#e3eebf", "AU.SA": "#f4dcc8",
    "AU.NSW": "#d7e8c8", "AU.ACT": "#f0c8c8", "AU.VIC": "#dcd6ee", "AU.TAS": "#cfe5df",
}
SEA = "#d5e9f5"
LAND = "#eeebe3"
SHADE = "#cfe3b4"
DOT = "#b3242a"
EARTH_KM_PER_DEGREE = 111.195


def fit_axis(points, span_default):
    """Least-squares line value = a + b * percent over (percent, value) pairs.

    With fewer than two distinct percents (or a spread under 5 %) the scale b cannot be fitted:
    span_default (degrees per 100 %) fixes it and only the offset is fitted."""
    n = len(points)
    if n == 0:
        raise ValueError("nothing to fit")
    ps = [p for p, _ in points]
    vs = [v for _, v in points]
    mp = sum(ps) / n
    mv = sum(vs) / n
    spread = max(ps) - min(ps)
    if n >= 2 and spread >= 5:
        sxx = sum((p - mp) ** 2 for p in ps)
        sxy = sum((p - mp) * (v - mv) for p, v in zip(ps, vs))
        b = sxy / sxx
    else:
        if span_default is None:
            raise ValueError("a scale is needed where the places do not give one")
        b = span_default / 100.0
    a = mv - b * mp
    return a, b


def fit_map(m):
    """The map's extent (west, east, south, north) and the per-label residuals."""
    labels = m["labels"]
    if "extent" in m:
        return m["extent"], []
    xs, ys = [], []
    for text, x, y, lines, place, dot in labels:
        if (m["picture"], text) in OUTLIERS:
            continue
        lat, lon = PLACES[place][0], PLACES[place][1]
        xs.append((x, lon))
        ys.append((dot_percent(y, lines, dot), lat))
    span_x, span_y = m.get("span", (None, None))
    y_span = None if span_y is None else -span_y
    a_y, b_y = fit_axis(ys, y_span)  # latitude falls as the percent grows
    north = a_y
    south = a_y + 100 * b_y
    a_x, b_x = fit_axis(xs, span_x)
    west, east = a_x, a_x + 100 * b_x
    residuals = []
    mid = math.radians((north + south) / 2)
    for text, x, y, lines, place, dot in labels:
        lat, lon = PLACES[place][0], PLACES[place][1]
        at_lon = a_x + b_x * x
        at_lat = a_y + b_y * dot_percent(y, lines, dot)
        dx_km = (lon - at_lon) * EARTH_KM_PER_DEGREE * math.cos(math.radians(lat))
        dy_km = (lat - at_lat) * EARTH_KM_PER_DEGREE
        dx_pct = (lon - at_lon) / b_x
        dy_pct = (lat - at_lat) / b_y
        residuals.append((text, place, math.hypot(dx_km, dy_km), math.hypot(dx_pct, dy_pct),
                          (m["picture"], text) in OUTLIERS))
    return (west, east, south, north), residuals


def dot_percent(y, lines, dot):
    """Where, in percent of the height, the place of a label at y lies: under the label's last line
    when it has a dot, at the label's centre otherwise."""
    if not dot:
        return y + (lines - 1) * LabelHeightPx / 2 * 100.0 / DefaultPanelHeightPx
    return y + ((lines - 1) * LabelHeightPx + DotBelowPx) * 100.0 / DefaultPanelHeightPx


def picture_size(extent):
    west, east, south, north = extent
    mid = math.radians((north + south) / 2)
    aspect = (east - west) * math.cos(mid) / (north - south)
    if aspect >= 1:
        return LongSidePx, round(LongSidePx / aspect), aspect
    return round(LongSidePx * aspect), LongSidePx, aspect


def run(args, **kw):
    subprocess.run(args, check=True, **kw)


def draw(m, extent, out_dir, work):
    west, east, south, north = extent
    width_px, height_px, aspect = picture_size(extent)
    width_cm = width_px / Dpi * 2.54
    lon0 = (west + east) / 2
    lat_std = (north + south) / 2
    region = f"-R{west:.5f}/{east:.5f}/{south:.5f}/{north:.5f}"
    proj = f"-JQ{lon0:.5f}/{lat_std:.5f}/{width_cm:.5f}c"
    ps = os.path.join(work, m["picture"] + ".ps")
    env = dict(os.environ, GMT_SESSION_NAME=m["picture"])
    common = [region, proj]
    with open(ps, "wb") as f:
        # Sea over the whole rectangle (so the picture's edges are the map's), land, the shading.
        coast = ["gmt", "pscoast", *common, "-Dl", "-A0/0/1", f"-S{SEA}", f"-G{LAND}", "-K",
                 "--PS_MEDIA=A1", "--MAP_FRAME_PEN=0p", "-X2c", "-Y2c"]
        if m["shade"] == "all":
            for st in STATES:
                coast.append(f"-E{st}+g{STATE_COLOURS[st]}")
        elif m["shade"] is None:
            # A region inside one state: its land is all the state's, shaded as the land itself.
            coast[coast.index(f"-G{LAND}")] = f"-G{SHADE}"
        else:
            coast.append(f"-E{m['shade']}+g{SHADE}")
        run(coast, stdout=f, env=env, cwd=work)
        # State borders and the coastline over the shading.
        borders = ["gmt", "pscoast", *common, "-Dl", "-A0/0/1", "-W0.8p,#5a5a5a", "-O", "-K",
                   f"-E{','.join(STATES)}+p0.8p,#7a7a7a"]
        run(borders, stdout=f, env=env, cwd=work)
        dots = [PLACES[place] for _t, _x, _y, _n, place, dot in m["labels"] if dot]
        dots += [PLACES[t] for t in m.get("towns", [])]
        if dots:
            data = "".join(f"{lon} {lat}\n" for lat, lon, *_ in dots)
            run(["gmt", "psxy", *common, "-Sc0.22c", f"-G{DOT}", "-W0.8p,white", "-O", "-K"], stdout=f,
                input=data.encode(), env=env, cwd=work)
        if m.get("towns"):
            # Maps without region labels name their towns themselves, right of the dot.
            # Names near the map's right edge go left of their dot.
            for town in m["towns"]:
                lat, lon, _src, name = PLACES[town]
                left = (east - lon) < (east - west) * 0.2
                just, shift = ("RM", "-0.25c") if left else ("LM", "0.25c")
                run(["gmt", "pstext", *common, f"-F+f10p,Helvetica,#303030+j{just}", f"-D{shift}/0", "-O", "-K"],
                    stdout=f, input=f"{lon} {lat} {name}\n".encode(), env=env, cwd=work)
        # A frame of the map's own rectangle, so that the crop is exactly the map.
        run(["gmt", "psbasemap", *common, "-B0", "--MAP_FRAME_TYPE=plain", "--MAP_FRAME_PEN=0.1p,#d5e9f5",
             "-O"], stdout=f, env=env, cwd=work)
    run(["gmt", "psconvert", ps, "-A", "-Tg", f"-E{Dpi}", "-Qg4", "-Qt4", f"-D{work}"], env=env, cwd=work)
    rgb = os.path.join(work, m["picture"] + ".png")
    # The exact size the extent asks for, then a palette of 64 colours: small files, same look.
    out = os.path.join(out_dir, m["picture"] + ".png")
    run(["convert", rgb, "-resize", f"{width_px}x{height_px}!", "-strip", "-colors", "64", "PNG8:" + out])
    return width_px, height_px, aspect


def readme_tables(results):
    lines = ["<!-- generated by mapgen.py: do not edit by hand -->", ""]
    lines.append("| Picture | Title | West | East | South | North | Size (px) |")
    lines.append("|---|---|---|---|---|---|---|")
    for m, extent, _res, size in results:
        w, e, s, n = extent
        lines.append(f"| {m['picture']} | {m['title']} | {w:.3f} | {e:.3f} | {s:.3f} | {n:.3f} | "
                     f"{size[0]} x {size[1]} |")
    lines.append("")
    lines.append("Remaining distance of each label from its place after the fit, in kilometres and in percent "
                 "of the map's size (one percent of an 812 x 476 window's map is about 3.7 pixels):")
    lines.append("")
    lines.append("| Picture | Label | Place | Lat | Lon | Source | km | % |")
    lines.append("|---|---|---|---|---|---|---|---|")
    for m, _extent, res, _size in results:
        for text, place, km, pct, outlier in res:
            lat, lon, src, town = PLACES[place]
            note = " (left out of the fit)" if outlier else ""
            lines.append(f"| {m['picture']} | {text}{note} | {town} | {lat:.3f} | {lon:.3f} | {src} | {km:.0f} | "
                         f"{pct:.1f} |")
    lines.append("")
    return "\n".join(lines)


def main():
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(REPO, "data", "Images")
    for tool in ("gmt", "gs", "convert"):
        if not shutil.which(tool):
            sys.exit(f"mapgen: {tool} is missing (apt-get install gmt gmt-dcw gmt-gshhg-low ghostscript imagemagick)")
    os.makedirs(out_dir, exist_ok=True)
    results = []
    with tempfile.TemporaryDirectory(prefix="mapgen") as work:
        for m in MAPS:
            extent, residuals = fit_map(m)
            size = draw(m, extent, out_dir, work)
            results.append((m, extent, residuals, size))
            print(f"{m['picture']}: {extent[0]:.3f}/{extent[1]:.3f}/{extent[2]:.3f}/{extent[3]:.3f} "
                  f"{size[0]}x{size[1]}")
    readme = os.path.join(HERE, "README.md")
    text = open(readme, encoding="utf-8").read()
    start = "<!-- fit -->"
    end = "<!-- /fit -->"
    text = re.sub(re.escape(start) + ".*?" + re.escape(end), lambda _m: start + "\n" + readme_tables(results) + end,
                  text, flags=re.S)
    open(readme, "w", encoding="utf-8").write(text)


if __name__ == "__main__":
    main()
