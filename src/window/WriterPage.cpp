/*
 * Builds the writer page as one editable grid of three columns by forty rows that fills the page
 * inside a four-pixel margin.
 */
#include "WriterPage.h"

#include "StringAlignGrid.h"

#include <QVBoxLayout>

TWriterPage::TWriterPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TabSheetWriter"));

    WriterDetailz = new TStringAlignGrid(this);
    WriterDetailz->setObjectName(QStringLiteral("WriterDetailz"));
    WriterDetailz->setColumnCount(3);
    WriterDetailz->setRowCount(40);
    WriterDetailz->setDefaultColumnWidth(48);
    WriterDetailz->setDefaultRowHeight(20);
    WriterDetailz->setFixedColumns(2);
    WriterDetailz->setSelectionBehavior(QAbstractItemView::SelectItems);
    // Contiguous selection lets a rectangle of cells be chosen at once, rather than whole rows.
    WriterDetailz->setSelectionMode(QAbstractItemView::ContiguousSelection);
    WriterDetailz->setEditable(true);
    WriterDetailz->setAutoEditNextCell(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(WriterDetailz);
}
