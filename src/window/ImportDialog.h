#pragma once
// The import dialog: the heading, the summary of what the import would add, the lines it would
// refuse, the column mapping with "Mapping..." and "No Mapping", and Import (the default) and
// Cancel. A file with nothing to add says so and Import stays disabled.

#include "ImportQuestion.h"

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

class TImportDialog : public QDialog, public ImportQuestion {
    Q_OBJECT
public:
    explicit TImportDialog(QWidget* parent = nullptr);

    bool AskImport(ImportQuestionModel& model) override;

    QLabel* HeadingLabel;
    QLabel* SummaryLabel;
    QLabel* RefusedLabel;
    QPlainTextEdit* RefusedMemo;
    QLabel* MappingLabel;
    QPushButton* MappingButton;
    QPushButton* NoMappingButton;
    QPushButton* ImportButton;
    QPushButton* CancelButton;

private:
    // Fills the controls from the model.
    void showModel();
    void MappingButtonClick();
    void NoMappingButtonClick();

    ImportQuestionModel* m_model = nullptr;
};
