-- `vintaro-tool sort CELLAR winery`: the records take new places in winery order (ties keep their
-- order), durably. The new places are written negative first, as slots are the primary key.
PRAGMA synchronous = FULL;
BEGIN;
UPDATE cellar SET slot = -o.n
FROM (SELECT slot AS s, row_number() OVER (ORDER BY upper(winery), slot) AS n FROM cellar) AS o
WHERE cellar.slot = o.s;
UPDATE cellar SET slot = -slot;
COMMIT;
