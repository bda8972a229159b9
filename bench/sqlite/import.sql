-- `vintaro-tool import CELLAR cellar.csv`: the rows of the program's CSV export (header line
-- skipped) go into the table in one transaction, durably.
PRAGMA synchronous = FULL;
.import --csv --skip 1 cellar.csv imported
