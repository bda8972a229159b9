/*
 * Previews a CSV import in a modal dialog and asks whether to go ahead. AskImport stores the model
 * for the length of the dialog's event loop, and showModel redraws every label from it; the two
 * mapping buttons change the model's mapping and call showModel again, so the counts and refused
 * lines follow the chosen mapping. Import is enabled only while the preview holds at least one
 * wine.
 */
#include "ImportDialog.h"

#include "QtText.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

TImportDialog::TImportDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TImportDialog"));
    setWindowTitle(QStringLiteral("Import Zozaze"));
    setModal(true);

    HeadingLabel = new QLabel(this);
    HeadingLabel->setWordWrap(true);
    SummaryLabel = new QLabel(this);
    SummaryLabel->setObjectName(QStringLiteral("SummaryLabel"));
    QFont bold = SummaryLabel->font();
    bold.setBold(true);
    SummaryLabel->setFont(bold);
    SummaryLabel->setWordWrap(true);
    RefusedLabel = new QLabel(this);
    RefusedMemo = new QPlainTextEdit(this);
    RefusedMemo->setReadOnly(true);
    RefusedMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    RefusedMemo->setMinimumHeight(90);
    MappingLabel = new QLabel(this);
    MappingLabel->setWordWrap(true);
    MappingButton = new QPushButton(QStringLiteral("&Mapping..."), this);
    MappingButton->setToolTip(QStringLiteral("Choose a file of \"column = field\" lines for the columns of this file"));
    NoMappingButton = new QPushButton(QStringLiteral("&No Mapping"), this);
    ImportButton = new QPushButton(QStringLiteral("&Import"), this);
    ImportButton->setDefault(true);
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);

    auto* mapping = new QHBoxLayout;
    mapping->addWidget(MappingLabel, 1);
    mapping->addWidget(MappingButton);
    mapping->addWidget(NoMappingButton);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(ImportButton, QDialogButtonBox::AcceptRole);
    buttons->addButton(CancelButton, QDialogButtonBox::RejectRole);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(HeadingLabel);
    layout->addWidget(SummaryLabel);
    layout->addWidget(RefusedLabel);
    layout->addWidget(RefusedMemo, 1);
    layout->addLayout(mapping);
    layout->addWidget(buttons);
    resize(520, 320);

    connect(ImportButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(MappingButton, &QPushButton::clicked, this, &TImportDialog::MappingButtonClick);
    connect(NoMappingButton, &QPushButton::clicked, this, &TImportDialog::NoMappingButtonClick);
}

// Redraws the heading, summary, refused lines and mapping line from the model; called on opening
// and after each change of mapping.
void TImportDialog::showModel() {
    const ImportPreview& preview = m_model->preview();
    HeadingLabel->setText(toQ(m_model->heading()));
    SummaryLabel->setText(toQ(ImportSummaryText(preview)));
    QString refused;
    for (const ZozazeCsv::RefusedLine& line : preview.refused)
        refused += QStringLiteral("Line %1: ").arg(line.line) + toQ(line.reason) + QLatin1Char('\n');
    // One refused line reads "1 line will be refused:", three read "3 lines will be refused:".
    RefusedLabel->setText(preview.refused.empty() ? QStringLiteral("No line is refused.")
                                                  : QStringLiteral("%1 %2 will be refused:")
                                                        .arg(preview.refused.size())
                                                        .arg(preview.refused.size() == 1 ? QStringLiteral("line")
                                                                                         : QStringLiteral("lines")));
    RefusedMemo->setPlainText(refused);
    RefusedMemo->setVisible(!preview.refused.empty());
    // Without refused lines the dialog is only as tall as its texts and buttons; with them the list
    // gets its room back.
    layout()->activate();
    if (preview.refused.empty())
        resize(width(), minimumSizeHint().height());
    else
        resize(width(), std::max(height(), 320));
    const std::string mappingPath = m_model->mappingPath();
    MappingLabel->setText(mappingPath.empty() ? QStringLiteral("Columns by their names (no mapping file)")
                                              : QStringLiteral("Column mapping: ") + QString::fromUtf8(mappingPath));
    // "No Mapping" has nothing to undo while no mapping file is set.
    NoMappingButton->setEnabled(!mappingPath.empty());
    // With no wine to import, Import is disabled and focus goes to Cancel, so Enter cannot start
    // an empty import.
    ImportButton->setEnabled(preview.wines > 0);
    (preview.wines > 0 ? ImportButton : CancelButton)->setFocus();
}

// The mapping buttons are live only while AskImport runs; without a model they do nothing.
void TImportDialog::MappingButtonClick() {
    if (!m_model) return;
    const std::string path = m_model->chooseMappingFile();
    // An empty path means the file choice was cancelled; the current mapping stays.
    if (path.empty()) return;
    m_model->setMapping(path);
    showModel();
}

void TImportDialog::NoMappingButtonClick() {
    if (!m_model) return;
    // An empty path sets no mapping, so columns are matched by their names.
    m_model->setMapping(std::string());
    showModel();
}

// Returns true only when the dialog was accepted and the preview, as it stands at closing, still
// has wines to import.
bool TImportDialog::AskImport(ImportQuestionModel& model) {
    m_model = &model;
    showModel();
    const bool accepted = exec() == QDialog::Accepted && model.preview().wines > 0;
    // The model is forgotten on return, so the buttons do nothing once the question is over.
    m_model = nullptr;
    return accepted;
}
