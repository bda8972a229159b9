#include "ColumnFit.h"

#include <algorithm>
#include <numeric>

std::vector<int> ColumnFit::fit(const std::vector<int>& wanted, int available) {
    m_wanted = wanted;
    m_shown = wanted;
    m_wantedNames = m_shownNames = 0;
    const int columns = static_cast<int>(wanted.size());
    const long long sum = std::accumulate(wanted.begin(), wanted.end(), 0LL);
    const long long room = available - sum;
    if (columns == 0 || room <= 0) return m_shown;

    const int first = FirstNameColumn;
    const int last = std::min(LastNameColumn, columns - 1);
    if (last < first) {
        m_shown.back() += static_cast<int>(room);
        return m_shown;
    }
    for (int c = first; c <= last; ++c)
        m_wantedNames += std::max(1, wanted[static_cast<size_t>(c)]);
    long long given = 0;
    for (int c = first; c <= last; ++c) {
        const long long share =
            c == last ? room - given : room * std::max(1, wanted[static_cast<size_t>(c)]) / m_wantedNames;
        m_shown[static_cast<size_t>(c)] += static_cast<int>(share);
        given += share;
    }
    for (int c = first; c <= last; ++c)
        m_shownNames += m_shown[static_cast<size_t>(c)];
    return m_shown;
}

int ColumnFit::storedWidth(int column, int shown) const {
    if (column < 0 || static_cast<size_t>(column) >= m_shown.size()) return shown;
    const auto c = static_cast<size_t>(column);
    if (column < FirstNameColumn || column > LastNameColumn || m_shownNames <= 0) {
        // Outside the names only a grid without name columns gave room, to its last column.
        if (m_shownNames <= 0 && c + 1 == m_shown.size()) return std::max(0, shown - (m_shown[c] - m_wanted[c]));
        return shown;
    }
    // Unchanged since the fit: exactly what it was given, so that widths do not drift by rounding.
    if (shown == m_shown[c]) return m_wanted[c];
    // The user dragged this column to `shown`: store the width that the next fit shows at that
    // width, the other name columns giving or taking the difference. Dragged so wide that the
    // others are back at their own widths, no room is left to take out.
    const long long others = m_wantedNames - std::max(1, m_wanted[c]);
    if (shown >= m_shownNames - others) return shown;
    return static_cast<int>(std::max(1LL, (shown * others + (m_shownNames - shown) / 2) / (m_shownNames - shown)));
}
