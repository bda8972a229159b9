#pragma once
// The error dialog of the command-line tool: the full text of each report (prefix and message)
// goes to standard error, and the tool remembers that something was reported for its exit status.

#include "base/ErrorService.h"

#include <string>

class StderrErrorDialog final : public ErrorDialog {
public:
    int showError(const std::string& text, int helpContext) override;
    void beep() override {}

    int reported = 0;
};
