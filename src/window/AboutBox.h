#pragma once
// The About dialog: the product title as its caption and heading, and the program's version.

#include <QDialog>

class QLabel;
class QPushButton;

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);

    QLabel* ProductName;
    QLabel* VersionLabel;
    QLabel* Comments;
    QPushButton* OKButton;
};
