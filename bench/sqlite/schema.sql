-- The reference library and the cellar as indexed SQLite tables, loaded from the CSV files that
-- vintaro_sqldump writes (run in the folder that holds them). Ids are the program's slot numbers.
CREATE TABLE region  (id INTEGER PRIMARY KEY, name TEXT NOT NULL);
CREATE TABLE label   (id INTEGER PRIMARY KEY, name TEXT NOT NULL);
CREATE TABLE variety (id INTEGER PRIMARY KEY, name TEXT NOT NULL);
CREATE TABLE winery  (id INTEGER PRIMARY KEY, name TEXT NOT NULL, region_id INTEGER NOT NULL);
-- newest: the vintage slot a list without a vintage typed shows (NULL for a wine without vintages).
CREATE TABLE wine    (id INTEGER PRIMARY KEY, winery_id INTEGER NOT NULL, label_id INTEGER NOT NULL,
                      variety_id INTEGER NOT NULL, newest INTEGER, type INTEGER NOT NULL,
                      rating INTEGER NOT NULL);
-- value_guide: the program's estimate for the vintage at this year's rates, stored.
CREATE TABLE vintage (slot INTEGER PRIMARY KEY, wine_id INTEGER NOT NULL, year INTEGER, peak INTEGER,
                      merit INTEGER NOT NULL, value_guide REAL NOT NULL, gold INTEGER NOT NULL,
                      silver INTEGER NOT NULL, bronze INTEGER NOT NULL);
-- The cellar: one row per record, slot = its place in the cellar.
CREATE TABLE cellar  (slot INTEGER PRIMARY KEY, winery TEXT NOT NULL, label TEXT NOT NULL,
                      variety TEXT NOT NULL, region TEXT NOT NULL, year INTEGER, peak INTEGER,
                      merit INTEGER NOT NULL, value_guide REAL NOT NULL, gold INTEGER NOT NULL,
                      silver INTEGER NOT NULL, bronze INTEGER NOT NULL, stock INTEGER NOT NULL,
                      type INTEGER NOT NULL);
-- The 25 columns of the program's CSV export, as an import receives them.
CREATE TABLE imported (label_id TEXT, reference_year TEXT, vintage TEXT, winery TEXT, label TEXT,
                       variety TEXT, region TEXT, rating TEXT, type TEXT, merit TEXT, value TEXT,
                       best TEXT, gold TEXT, silver TEXT, bronze TEXT, trophies TEXT, alcohol TEXT,
                       bottle_size TEXT, stock INTEGER, per_case TEXT, reserved TEXT, location TEXT,
                       purchased TEXT, price TEXT, notes TEXT);

.mode csv
.import region.csv region
.import label.csv label
.import variety.csv variety
.import winery.csv winery
.import wine.csv wine
.import vintage.csv vintage
.import cellar.csv cellar
-- An empty optional field arrives as ''; the lists treat it as "none".
UPDATE wine SET newest = NULL WHERE newest = '';
UPDATE vintage SET year = NULL WHERE year = '';
UPDATE vintage SET peak = NULL WHERE peak = '';
UPDATE cellar SET year = NULL WHERE year = '';
UPDATE cellar SET peak = NULL WHERE peak = '';

-- Prefix searches on the names (LIKE is case-insensitive, so the indexes are too).
CREATE INDEX winery_name ON winery (name COLLATE NOCASE);
CREATE INDEX label_name ON label (name COLLATE NOCASE);
CREATE INDEX wine_winery ON wine (winery_id);
CREATE INDEX wine_label ON wine (label_id);
CREATE INDEX vintage_wine ON vintage (wine_id);
CREATE INDEX cellar_winery ON cellar (winery COLLATE NOCASE);
ANALYZE;
