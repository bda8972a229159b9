#pragma once
// The label window: one wine label picture at its own size in a bevelled panel, with an OK button to
// its right. The form's places are fixed pixels because the picture code resizes the panel to the
// picture and then moves the button and sizes the window from the panel.

#include <QDialog>

class QFrame;
class QPushButton;
class TImage;

class TAboutBox1 : public QDialog {
    Q_OBJECT
public:
    static constexpr QSize FormClientSize{563, 428};
    static constexpr QRect FormPanelPlace{8, 8, 473, 412};
    static constexpr QRect FormButtonPlace{487, 12, 75, 25};

    explicit TAboutBox1(QWidget* parent = nullptr);

    QFrame* PanelLabelImage;
    TImage* LabelImage;
    QPushButton* OKButton;
};
