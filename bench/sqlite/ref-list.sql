-- The Wine Reference list as `vintaro-tool ref-list --winery PREFIX` prints it: every wine whose
-- winery (or, with no label typed, label) starts with the prefix, in library order, with its newest
-- vintage; at most 100 rows, then the status line. The prefix is set with
-- `.parameter set @prefix TEXT` before this file is read; an empty prefix lists every wine.
.headers off
.mode list
.separator "\t"
.nullvalue ''
-- The matching wines: by winery name, or by label name, through their indexes.
CREATE TEMP TABLE hits AS
SELECT w.id FROM winery y JOIN wine w ON w.winery_id = y.id
WHERE y.name LIKE @prefix || '%' AND (w.type = 0 OR (w.type & 15) <> 0)
UNION
SELECT w.id FROM label l JOIN wine w ON w.label_id = l.id
WHERE l.name LIKE @prefix || '%' AND (w.type = 0 OR (w.type & 15) <> 0);
SELECT 'Vintage' || char(9) || 'Peak' || char(9) || 'Merit' || char(9) || '$' || char(9) || 'Winery' || char(9) ||
       'Label' || char(9) || 'Variety' || char(9) || 'Region' || char(9) || 'Gold' || char(9) || 'Silver' ||
       char(9) || 'Bronze';
SELECT v.year, v.peak,
       CASE WHEN v.year IS NULL OR v.merit = 0 THEN '' ELSE v.merit END,
       CASE WHEN v.year IS NULL THEN '' WHEN v.value_guide = 0 THEN 'n/a' ELSE printf('%.2f', v.value_guide) END,
       y.name, coalesce(l.name, ''), coalesce(t.name, ''), coalesce(r.name, ''),
       CASE WHEN v.year IS NULL OR v.gold = 0 THEN '' ELSE v.gold END,
       CASE WHEN v.year IS NULL OR v.silver = 0 THEN '' ELSE v.silver END,
       CASE WHEN v.year IS NULL OR v.bronze = 0 THEN '' ELSE v.bronze END
FROM (SELECT id FROM hits ORDER BY id LIMIT 100) h
JOIN wine w ON w.id = h.id
JOIN winery y ON y.id = w.winery_id
LEFT JOIN label l ON l.id = w.label_id
LEFT JOIN variety t ON t.id = w.variety_id
LEFT JOIN region r ON r.id = y.region_id
LEFT JOIN vintage v ON v.slot = w.newest
ORDER BY w.id;
SELECT min(n, 100) || CASE WHEN n > 100 THEN ' of ' || n ELSE '' END || ' matching wines displayed'
FROM (SELECT count(*) AS n FROM hits);
