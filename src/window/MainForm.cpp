#include "MainForm.h"

#include "QtText.h"
#include "startup/Environment.h"
#include "startup/Program.h"

#include <QLabel>
#include <QStatusBar>

TMainForm::TMainForm(Program& program, QWidget* parent) : QMainWindow(parent), m_program(program) {
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QString::fromUtf8(AppTitle));
    setMinimumSize(640, 480);
    resize(812, 476 < 480 ? 480 : 476);
    auto* status = new QLabel(this);
    status->setObjectName(QStringLiteral("StatusLine"));
    statusBar()->addWidget(status, 1);
}
