/*
 * Takes a record's identity together with its slot, and matches a record against that identity
 * field by field, leaving the slot out.
 */
#include "WineIdentity.h"

WineIdentity WineIdentity::Of(const ZozazeRecord& r, int slot) {
    return {slot, r.recordNumber(), r.notesNumber(), r.winery(), r.label(), r.variety(), r.region()};
}

bool WineIdentity::sameWine(const ZozazeRecord& r) const {
    return r.recordNumber() == recordNumber && r.notesNumber() == notesNumber && r.winery() == winery &&
           r.label() == label && r.variety() == variety && r.region() == region;
}
