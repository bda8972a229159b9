/*
 * Keeps an editable combo box's list in case-insensitive order: single items go in at a
 * binary-searched place, whole lists are sorted first. Both changes run under KeepEditText, which
 * blocks signals and puts back the edit text and "no current item" state that QComboBox would
 * otherwise change.
 */
#include "SortedComboBox.h"

#include <QLineEdit>
#include <QSignalBlocker>

#include <algorithm>

namespace {

// Case decides only between texts that are equal ignoring case, so the order is strict: "Apple"
// sorts before "apple" because 'A' (65) is below 'a' (97).
bool lessIgnoringCase(const QString& a, const QString& b) {
    const int c = a.compare(b, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a < b;
}

// QComboBox makes the first item current when items arrive in an empty list, which would put that
// item into the edit; this keeps the edit text and the current index as they were, without signals.
class KeepEditText {
public:
    // Members are built in declaration order, so both signal blockers are active before the text
    // and index are read.
    explicit KeepEditText(QComboBox& combo)
        : m_combo(combo), m_blockCombo(&combo), m_blockEdit(combo.lineEdit()), m_text(combo.currentText()),
          m_index(combo.currentIndex()) {}
    // The restore runs in the destructor body while the blockers are still alive, so it raises no
    // signals either.
    ~KeepEditText() {
        // An item made current is undone only when none was current before the change.
        if (m_index < 0 && m_combo.currentIndex() >= 0) m_combo.setCurrentIndex(-1);
        if (m_combo.currentText() != m_text) m_combo.setEditText(m_text);
    }
    KeepEditText(const KeepEditText&) = delete;
    KeepEditText& operator=(const KeepEditText&) = delete;

private:
    QComboBox& m_combo;
    QSignalBlocker m_blockCombo;
    QSignalBlocker m_blockEdit;
    QString m_text;
    int m_index;
};

} // namespace

TSortedComboBox::TSortedComboBox(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    setMaxVisibleItems(16);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(6);
}

// Lower-bound search: the new item goes before the first item not less than it. Example: in
// ["apple", "cherry"], adding "Banana" tests "cherry" (not less, hi = 1), then "apple" (less, lo =
// 1), and inserts at index 1.
int TSortedComboBox::addSorted(const QString& item) {
    int lo = 0, hi = count();
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (lessIgnoringCase(itemText(mid), item))
            lo = mid + 1;
        else
            hi = mid;
    }
    // The guard is made after the search, so only the insertion itself is shielded.
    KeepEditText keep(*this);
    insertItem(lo, item);
    return lo;
}

void TSortedComboBox::setSortedItems(QStringList items) {
    // The caller's list is taken by value, so sorting it leaves theirs untouched.
    std::sort(items.begin(), items.end(), lessIgnoringCase);
    KeepEditText keep(*this);
    clear();
    addItems(items);
}

bool TSortedComboBox::containsExactly(const QString& item) const {
    // Case-sensitive: "apple" is not found when the list holds only "Apple".
    return findText(item, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0;
}
