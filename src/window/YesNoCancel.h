#pragma once
// The Qt message box behind the add-to-held-wine question (the interface is the core's).

#include "base/Confirm.h"

#include <memory>
#include <string>

class QWidget;

// The message box on a parent window.
std::unique_ptr<YesNoCancelDialog> MakeQtYesNoCancel(QWidget* parent);
