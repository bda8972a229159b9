#pragma once
// The main window of the program.

#include <QMainWindow>

class Program;

class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainForm(Program& program, QWidget* parent = nullptr);

private:
    Program& m_program;
};
