#pragma once
// The "Winery Reference" page: winery and region filters over a list of reference wines, and three
// read-only memos with the details of the clicked wine's winery, the wine's notes and the winery's
// notes.

#include <QWidget>

class QPlainTextEdit;
class QPushButton;
class TSortedComboBox;
class TStringAlignGrid;

class TWineryPage : public QWidget {
    Q_OBJECT
public:
    explicit TWineryPage(QWidget* parent = nullptr);

    TSortedComboBox* sWineryWinery;
    TSortedComboBox* sWineryRegion;
    QPushButton* WineryRefClearButton;
    QPlainTextEdit* MemoWineryDetails;
    QPlainTextEdit* MemoWineryWine;
    QPlainTextEdit* MemoWineryNotes;
    TStringAlignGrid* StringGridWineryWines;
};
