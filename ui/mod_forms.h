#pragma once
// What every window shares: its caption, the program's icon, the pointer, and sizes given in
// twips.

#include <QString>

class QIcon;
class QWidget;

namespace kvd::ui {

inline constexpr const char* kApplicationTitle = "Kelvane Persian VGF Editor";

// "Kelvane Persian VGF Editor" alone for an empty title, else followed by " - " and the title.
QString CaptionFor(const QString& title);

// 15 twips are one pixel at 96 dots per inch; other screens scale by their logical dpi.
int TwipsToPixels(int twips, double logicalDpi);
// The same for the screen the widget is on.
int TwipsToPixels(int twips, const QWidget& widget);

// The program's icon, the logo shown in the splash and About windows.
QIcon ProgramIcon();

// A toolbar icon from the desktop's theme, or the picture the program ships under that name.
QIcon ThemeIcon(const QString& themeName, const QString& fallbackResource);

// The hourglass pointer for the whole program until SetupForm or RestorePointer.
void ShowBusyPointer();
void RestorePointer();

} // namespace kvd::ui

namespace modForms {

// Gives the window its caption and the program's icon and puts the pointer back to normal.
void SetupForm(const QString& title, QWidget& window);

} // namespace modForms
