#pragma once
// Sorting the open cellar by a column of its list: the records themselves are reordered, so the
// new order is what the next save writes.

class ReferenceDatabase;
class ZozazeStore;

// Reorders slots 1..count ascending by the key of list column 0..11: vintage, peak, merit, value
// guide, winery, label, variety, region, gold, silver, bronze, stock. Years and counts compare as
// signed bytes, the stock as an unsigned number, names upper-cased by character code; equal keys
// keep their order. Record and notes numbers move with their records. The cellar is not marked
// modified. Returns false when nothing was reordered (fewer than two records, unknown column).
bool SortZozaze(ZozazeStore& store, const ReferenceDatabase& ref, int column);
