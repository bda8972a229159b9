/*
 * Writes each error report to standard error in terminal form, counting every one.
 */
#include "StderrErrorDialog.h"

#include "ToolText.h"

#include <cstdio>

int StderrErrorDialog::showError(const std::string& text, int) {
    ++reported;
    const std::string shown = ToTerminal(text);
    std::fprintf(stderr, "%s\n", shown.c_str());
    return 1;
}
