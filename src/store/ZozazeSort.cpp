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
// Offsets of the name fields for columns 4..7.
constexpr size_t kNameKey[4] = {2, 50, 98, 146};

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
            keys[s] = UpperCase(bytes::str(store.slot(s).bytes.data(), kNameKey[column - 4], RefNameCapacity));
        sortBy(order, keys);
    }

    std::vector<ZozazeRecord> sorted;
    sorted.reserve(static_cast<size_t>(count));
    for (int s : order)
        sorted.push_back(store.slot(s));
    for (int i = 0; i < count; ++i)
        store.slot(i + 1) = sorted[static_cast<size_t>(i)];
    return true;
}
