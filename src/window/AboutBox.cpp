/*
 * Builds the modal About dialog: the program icon on the left, and beside it the title in bold,
 * the selectable version and a wrapped description. An OK button at the right accepts the dialog.
 * The outer layout fixes the dialog at the size of its contents.
 */
#include "AboutBox.h"

#include "Version.h"
#include "services/qt/ProgramIcon.h"
#include "startup/Environment.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QString::fromUtf8(AppTitle));
    setModal(true);

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("ProgramIcon"));
    icon->setPixmap(ProgramIcon().pixmap(64, 64));
    icon->setAlignment(Qt::AlignTop);

    ProductName = new QLabel(QString::fromUtf8(AppTitle), this);
    ProductName->setObjectName(QStringLiteral("ProductName"));
    QFont titleFont = ProductName->font();
    titleFont.setBold(true);
    // The title is 1.4 times the label's own font, so a 9 pt font gives 12.6 pt.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
    ProductName->setFont(titleFont);

    VersionLabel = new QLabel(QStringLiteral("Version %1").arg(QString::fromUtf8(VintaroVersion)), this);
    VersionLabel->setObjectName(QStringLiteral("VersionLabel"));
    VersionLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);

    Comments = new QLabel(QStringLiteral("Keeps a private wine cellar: the wines in stock, their peak years, "
                                         "values and tasting notes, beside a reference library of "
                                         "Australian wines, wineries and wine regions."),
                          this);
    Comments->setObjectName(QStringLiteral("Comments"));
    Comments->setWordWrap(true);
    // A fixed width gives the word wrap a width to break at, so the text grows downward instead of
    // widening the dialog.
    Comments->setFixedWidth(300);

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    // Default button, so Enter closes the dialog.
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);

    auto* text = new QVBoxLayout;
    text->addWidget(ProductName);
    text->addWidget(VersionLabel);
    text->addSpacing(6);
    text->addWidget(Comments);

    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addSpacing(8);
    // Stretch 1 gives the text column any width the icon does not use.
    top->addLayout(text, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OKButton);

    auto* layout = new QVBoxLayout(this);
    // The dialog takes the layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(top);
    layout->addSpacing(8);
    layout->addLayout(buttons);
}
