/*
 * Builds the Wine Zozaze page, with a details row above the cellar list. The details row has three
 * columns: the ageing label over the label picture, the fields over two buttons, and the notes
 * over the stock log. Widgets are made first, then placed in nested layouts, and fixed widths are
 * set last. No signals are connected here; other code works through the public members.
 */
#include "ZozazePage.h"

#include "LabelFrame.h"
#include "StringAlignGrid.h"
#include "WineFields.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Object names handed to TWineFields for this page's fields, spin boxes and labels, each with the
// page's Zozaze prefix.
const WineFieldNames ZozazeFieldNames{
    .winery = "sZozazeWinery",
    .label = "sZozazelabel",
    .variety = "sZozazevariety",
    .region = "sZozazeRegion",
    .vintage = "sZozazeVintage",
    .bestAt = "sZozazeBestAt",
    .merit = "sZozazeVR",
    .value = "sZozazeValue",
    .gold = "sZozazeGold",
    .silver = "sZozazeSilver",
    .bronze = "sZozazeBronze",
    .red = "fZozazeRed",
    .white = "fZozazeWhite",
    .sparkling = "fZozazeSparkling",
    .fortified = "fZozazeNonVintage",
    .cases = "sZozazeCases",
    .bottles = "sZozazeBottles",
    .total = "sZozazeTotal",
    .bottlesPerCase = "sZozazeBottlesPerCase",
    .purchased = "sZozazePurchased",
    .price = "sZozazePrice",
    .location = "sZozazeLocation",
    .bottleSize = "sZozazeBottleSize",
    .label1 = "ZozazeLabel1",
    .label2 = "ZozazeLabel2",
    .vintageSpin = "ZozazeVintageSpin",
    .bestAtSpin = "ZozazeBestAtSpin",
    .meritSpin = "ZozazeVRSpin",
    .valueSpin = "ZozazeValueSpin",
    .priceSpin = "ZozazePriceSpin",
    .casesSpin = "ZozazeCasesSpin",
    .bottlesSpin = "ZozazeBottlesSpin",
    .totalSpin = "ZozazeTotalSpin",
    .bottlesPerCaseSpin = "ZozazeBottlesPerCaseSpin",
};

// Shown as caption and tooltip while no wine is selected; the button starts disabled to match.
constexpr const char* ActionNone = "Click on a wine";

} // namespace

TZozazePage::TZozazePage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TabSheetZozaze"));

    // Created in the keyboard's tab order: fields, buttons, notes, log, list.
    Fields = new TWineFields(ZozazeFieldNames, this);
    Fields->setObjectName(QStringLiteral("PanelZozazeDetails"));

    LblZozazeWineAge = new QLabel(this);
    LblZozazeWineAge->setObjectName(QStringLiteral("LblZozazeWineAge"));
    LblZozazeWineAge->setAlignment(Qt::AlignCenter);
    // Without auto-fill a label paints no background, so the silver Window colour set below would
    // not show.
    LblZozazeWineAge->setAutoFillBackground(true);
    LblZozazeWineAge->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    QFont ageFont = LblZozazeWineAge->font();
    ageFont.setBold(true);
    LblZozazeWineAge->setFont(ageFont);
    QPalette agePalette = LblZozazeWineAge->palette();
    agePalette.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    agePalette.setColor(QPalette::WindowText, Qt::black);
    LblZozazeWineAge->setPalette(agePalette);
    // The height is one line of the bold font plus 8 pixels for the sunken frame, so a 16-pixel
    // line gives 24.
    LblZozazeWineAge->setFixedHeight(LblZozazeWineAge->fontMetrics().height() + 8);

    ButtonZozaze = new QPushButton(QString::fromLatin1(ActionNone), this);
    ButtonZozaze->setObjectName(QStringLiteral("ButtonZozaze"));
    ButtonZozaze->setToolTip(QString::fromLatin1(ActionNone));
    ButtonZozaze->setEnabled(false);
    ButtonZozazeClearFields = new QPushButton(QStringLiteral("Clear all Fields"), this);
    ButtonZozazeClearFields->setObjectName(QStringLiteral("ButtonZozazeClearFields"));

    ZozazeLabelFrame = new TLabelFrame(QStringLiteral("PanelZozazeLabel"), QStringLiteral("ZozazeLabelImage"), this);

    ZozazeMemo = new QPlainTextEdit(this);
    ZozazeMemo->setObjectName(QStringLiteral("ZozazeMemo"));
    ZozazeMemo->setPlaceholderText(QStringLiteral("Tasting notes"));
    // The notes start disabled; the log is read-only but enabled, so its text can still be
    // scrolled and copied.
    ZozazeMemo->setEnabled(false);
    ZozazeMemo->setMinimumWidth(50);
    MemoZozazeLog = new QPlainTextEdit(this);
    MemoZozazeLog->setObjectName(QStringLiteral("MemoZozazeLog"));
    MemoZozazeLog->setPlaceholderText(QStringLiteral("Stock log"));
    MemoZozazeLog->setReadOnly(true);
    MemoZozazeLog->setMinimumWidth(50);
    // The Ignored vertical policy drops the memos' size hints, so long text cannot push the
    // details row taller.
    for (QPlainTextEdit* memo : {ZozazeMemo, MemoZozazeLog})
        memo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);

    StringGridZozazeWines = new TStringAlignGrid(this);
    StringGridZozazeWines->setObjectName(QStringLiteral("StringGridZozazeWines"));
    StringGridZozazeWines->setColumnCount(13);
    // Starts with the heading row (row 0) and one wine row.
    StringGridZozazeWines->setRowCount(2);
    StringGridZozazeWines->setDefaultRowHeight(15);
    StringGridZozazeWines->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGridZozazeWines->setSelectionMode(QAbstractItemView::ContiguousSelection);
    StringGridZozazeWines->setEditable(false);
    StringGridZozazeWines->setToolTip(
        QStringLiteral("Click on a wine to select it, or double click on the heading to sort by this column"));

    // Left: the record's ageing status over its label picture.
    auto* left = new QVBoxLayout;
    left->setSpacing(4);
    left->addWidget(LblZozazeWineAge);
    // The stretch keeps the ageing label at the top and the label picture at the bottom of the
    // column.
    left->addStretch(1);
    left->addWidget(ZozazeLabelFrame, 0, Qt::AlignHCenter);

    // Middle: the fields with the page's two buttons under them.
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(6);
    buttons->addWidget(ButtonZozaze);
    buttons->addWidget(ButtonZozazeClearFields);
    buttons->addStretch(1);
    auto* middle = new QVBoxLayout;
    middle->setSpacing(4);
    middle->addWidget(Fields);
    middle->addLayout(buttons);

    // Right: the notes over the stock log; both take the width the window gives beyond the fields.
    auto* memos = new QVBoxLayout;
    memos->setSpacing(4);
    memos->addWidget(ZozazeMemo, 1);
    memos->addWidget(MemoZozazeLog, 1);

    auto* details = new QHBoxLayout;
    details->setSpacing(6);
    details->addLayout(left);
    details->addLayout(middle);
    // Only the memo column stretches, so extra width goes to the notes and log while the fields
    // keep theirs.
    details->addLayout(memos, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    layout->addLayout(details);
    // Stretch 1 gives the cellar list all spare height; the details row keeps its natural height.
    layout->addWidget(StringGridZozazeWines, 1);

    // The action button keeps one width for all its captions; the ageing label fits its longest text.
    ButtonZozaze->setFixedWidth(ButtonZozaze->fontMetrics().horizontalAdvance(QStringLiteral("Save Wine details")) +
                                24);
    // Takes the wider of the picture frame and "DRINK NOW" plus 12 pixels, so a 100-pixel frame
    // and 80-pixel text give 100.
    LblZozazeWineAge->setFixedWidth(
        std::max(ZozazeLabelFrame->width(),
                 LblZozazeWineAge->fontMetrics().horizontalAdvance(QStringLiteral("DRINK NOW")) + 12));
}
