#pragma once
// The "Wine Zozaze" page: the cellar list under a details panel that shows one stock record (or,
// with no record selected, filters the list), its tasting notes, its stock log, its ageing status,
// its label picture and the page's action button.

#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class TLabelFrame;
class TStringAlignGrid;
class TWineFields;

class TZozazePage : public QWidget {
    Q_OBJECT
public:
    explicit TZozazePage(QWidget* parent = nullptr);

    // sZozazeWinery, sZozazelabel, sZozazevariety, sZozazeRegion, sZozazeVintage ... ZozazeLabel1,
    // ZozazeLabel2 and the spin buttons ZozazeVintageSpin ... ZozazeBottlesPerCaseSpin.
    TWineFields* Fields;
    QPlainTextEdit* ZozazeMemo;
    QPlainTextEdit* MemoZozazeLog;
    QLabel* LblZozazeWineAge;
    QPushButton* ButtonZozaze;
    QPushButton* ButtonZozazeClearFields;
    // PanelZozazeLabel holding ZozazeLabelImage.
    TLabelFrame* ZozazeLabelFrame;
    TStringAlignGrid* StringGridZozazeWines;
};
