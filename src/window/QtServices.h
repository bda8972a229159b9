#pragma once
// The window layer's implementations of the core's small interfaces: the error dialog and the
// busy cursor.

#include "base/ErrorService.h"
#include "base/Usefull.h"

#include <functional>

class QWidget;

class QtErrorDialog final : public ErrorDialog {
public:
    // Called with the dialog's help context when the user presses F1 in it.
    std::function<void(int)> helpRequested;
    QWidget* parent = nullptr;

    int showError(const std::string& text, int helpContext) override;
    void beep() override;
};

class QtCursorDisplay final : public CursorDisplay {
public:
    void showHourglass() override;
    void restoreCursor() override;
};
