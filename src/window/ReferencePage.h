#pragma once
// The "Wine Reference" page: the reference list under the add-wine fields, the wine's notes and
// label picture, and the buttons that add the shown wine to the cellar or clear the fields.

#include <QWidget>

class QFrame;
class QPlainTextEdit;
class QPushButton;
class TLabelFrame;
class TStringAlignGrid;
class TWineFields;

class TReferencePage : public QWidget {
    Q_OBJECT
public:
    explicit TReferencePage(QWidget* parent = nullptr);

    // sAddWineWinery ... sAddWineBottleSize, AddWineLabel1, AddWineLabel2 and the spin buttons
    // SpinAddWineVintage ... SpinAddWineBottlesPerCase.
    TWineFields* Fields;
    QFrame* PanelAddWinememo;
    QPlainTextEdit* AddWineMemo;
    QPushButton* ButtonAddWineSave;
    QPushButton* ButtonAddWineClearFields;
    // Buttons of the reference authoring tools; they stay hidden.
    QPushButton* ButtonWrite1;
    QPushButton* ButtonWrite2;
    // PanelRefLabel holding AddWineLabelImage.
    TLabelFrame* RefLabelFrame;
    TStringAlignGrid* StringGridAddWineWines;
};
