#pragma once
// The program's icon, a wine bottle in a cellar vault, built into the program from the PNG sizes
// of data/icons (the desktop's icon theme has the same pictures once the program is installed).

#include <QIcon>
#include <QImage>

// The name of the icon in the desktop's icon theme, also the desktop entry's and AppStream's id.
inline constexpr const char* ProgramIconName = "org.vintaro.Zozaze";

// Every size the program carries, for the window, the About box and the desktop.
QIcon ProgramIcon();
// One picture of the icon at size x size pixels (the nearest size carried, scaled when none
// matches), e.g. the 32 x 32 picture of a printed report's heading.
QImage ProgramIconImage(int size);
