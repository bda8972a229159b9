#include "ZozazeSort.h"

#include "ZozazeStore.h"
#include "base/Usefull.h"
#include "reference/ReferenceDatabase.h"

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

namespace {

// Byte offsets of the numeric sort keys inside a record, by column; -1 for the other columns.
constexpr int kByteKey[12] = {226, 227, 228, -1, -1, -1, -1, -1, 229, 230, 231, -1};

template <class Key> void sortBy(std::vector<int>& order, const std::vector<Key>& keys) {
    std::stable_sort(order.begin(), order.end(), [&keys](int a, int b) { return keys[a] < keys[b]; });
}

} // namespace

bool SortZozaze(ZozazeStore& store, const ReferenceDatabase& ref, int column) {
    const int count = std::min<int>(store.count(), ZozazeCapacity);
    if (count < 2 || column < 0 || column > 11) return false;

    // order[i] is the slot that goes to position i + 1.
    std::vector<int> order(static_cast<size_t>(count));
    std::iota(order.begin(), order.end(), 1);
    const size_t keyCount = static_cast<size_t>(count) + 1;
    if (kByteKey[column] >= 0) {
        std::vector<int> keys(keyCount);
        for (int s = 1; s <= count; ++s)
            keys[s] = static_cast<int8_t>(store.slot(s).bytes[static_cast<size_t>(kByteKey[column])]);
        sortBy(order, keys);
    } else if (column == 3) {
        // The value guide is worked out once per record, not once per comparison.
        std::vector<double> keys(keyCount);
        for (int s = 1; s <= count; ++s)
            keys[s] = ref.EstimateValue(store.slot(s).refWine(), store.slot(s).refVintage());
        sortBy(order, keys);
    } else if (column == 11) {
        std::vector<int> keys(keyCount);
        for (int s = 1; s <= count; ++s)
            keys[s] = store.slot(s).quantity();
        sortBy(order, keys);
    } else {
        // Upper-cased names; std::string compares characters as unsigned codes.
        std::vector<std::string> keys(keyCount);
        for (int s = 1; s <= count; ++s)
            keys[s] = UpperCase(store.slot(s).nameView(static_cast<size_t>(column - 4)));
        sortBy(order, keys);
    }

    // Records move in place, one cycle of the order at a time: a record is read before its slot is
    // written, and one record is held aside per cycle instead of a copy of the whole cellar.
    std::vector<bool> placed(keyCount, false);
    for (int start = 1; start <= count; ++start) {
        if (placed[static_cast<size_t>(start)]) continue;
        const ZozazeRecord held = store.slot(start);
        for (int to = start;;) {
            placed[static_cast<size_t>(to)] = true;
            const int from = order[static_cast<size_t>(to - 1)];
            if (from == start) {
                store.slot(to) = held;
                break;
            }
            store.slot(to) = store.slot(from);
            to = from;
        }
    }
    return true;
}
