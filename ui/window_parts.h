#pragma once
// Small builders the secondary windows share.

#include <QFont>
#include <QString>

class QLabel;
class QWidget;

namespace kvd::ui {

// A label with its objectName, text and font ("Verdana" unless the screen lacks it).
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, double points, bool bold);

// The logo, stretched into a square of the given side in twips.
QLabel* MakeLogo(QWidget* parent, int sideTwips);

// A fixed border: the window keeps its design size in twips, grown where its content needs
// more, and cannot be resized. Called once its texts are set.
void FixSize(QWidget& window, int widthTwips, int heightTwips);

} // namespace kvd::ui
