#pragma once
// An editable drop-down whose list stays in alphabetical order (letter case ignored). Its text is
// what the user typed or picked: adding list items never changes it and raises no change signal,
// and nothing is completed or added to the list while typing.

#include <QComboBox>

class TSortedComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TSortedComboBox(QWidget* parent = nullptr);

    // Inserts the item at its place in the order and returns its index.
    int addSorted(const QString& item);
    // Replaces the whole list.
    void setSortedItems(QStringList items);
    // True when the list holds exactly this text.
    bool containsExactly(const QString& item) const;
};
