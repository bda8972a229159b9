#pragma once
// Shows a wine's ageing status on the Zozaze page's label (LblZozazeWineAge): the status colour as
// background, and "IMPROVING" or "DECLINING" in white or "DRINK NOW" in black; no status leaves an
// empty silver label with its font colour unchanged.

#include "base/YearByte.h"

class QLabel;

void ShowAgeingLabel(QLabel* label, YearByte vintage, YearByte peak, YearByte currentYear);
// The label as "Clear all Fields" leaves it: empty text on silver.
void ClearAgeingLabel(QLabel* label);
