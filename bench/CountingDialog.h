#pragma once
// The error dialog of the benchmarks: counts reports instead of showing them, and prints the first
// few, so a step that fails while the world is built shows up in the output.

#include "base/ErrorService.h"

#include <cstdio>
#include <string>

class CountingDialog : public ErrorDialog {
public:
    int shown = 0;
    int showError(const std::string& text, int) override {
        if (shown++ < 5) std::fprintf(stderr, "error: %s\n", text.c_str());
        return 1;
    }
    void beep() override {}
};
