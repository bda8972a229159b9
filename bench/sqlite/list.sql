-- The cellar list as `vintaro-tool list CELLAR` prints it: the wines in stock in cellar order, at
-- most 999 rows (the settings' list limit), then the status line with the bottle and value totals.
.headers off
.mode list
.separator "\t"
.nullvalue ''
SELECT 'Vintage' || char(9) || 'Peak' || char(9) || 'Merit' || char(9) || '$' || char(9) || 'Winery' || char(9) ||
       'Label' || char(9) || 'Variety' || char(9) || 'Region' || char(9) || 'Gold' || char(9) || 'Silver' ||
       char(9) || 'Bronze' || char(9) || 'Stock';
SELECT year, CASE WHEN year IS NULL THEN NULL ELSE peak END,
       CASE WHEN year IS NULL OR merit = 0 THEN '' ELSE merit END,
       CASE WHEN year IS NULL THEN '' WHEN value_guide = 0 THEN 'n/a' ELSE printf('%.2f', value_guide) END,
       winery, label, variety, region,
       CASE WHEN gold = 0 THEN '' ELSE gold END, CASE WHEN silver = 0 THEN '' ELSE silver END,
       CASE WHEN bronze = 0 THEN '' ELSE bronze END, stock
FROM cellar WHERE stock >= 1 AND (type = 0 OR (type & 15) <> 0) ORDER BY slot LIMIT 999;
SELECT min(n, 999) || CASE WHEN n > 999 THEN ' of ' || n ELSE '' END || ' matching wines displayed  (' ||
       bottles || ' bottles valued at $' || printf('%8.2f', total) || ')'
FROM (SELECT count(*) AS n, sum(stock) AS bottles, sum(stock * value_guide) AS total
      FROM cellar WHERE stock >= 1 AND (type = 0 OR (type & 15) <> 0));
