#pragma once
// The "Write AUS.TXT" page of the reference authoring tools. Its tab stays hidden; the page exists so
// that the page indices stay those of the settings file and of the reports.

#include <QWidget>

class TStringAlignGrid;

class TWriterPage : public QWidget {
    Q_OBJECT
public:
    explicit TWriterPage(QWidget* parent = nullptr);

    TStringAlignGrid* WriterDetailz;
};
