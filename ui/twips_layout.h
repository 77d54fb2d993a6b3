#pragma once
// The Convert and Options windows are laid out in twips, as the screen of the window scales
// them.

#include "ui/mod_forms.h"

#include <QRect>
#include <QWidget>

namespace kvd::ui {

inline QRect TwipsRect(const QWidget& window, int left, int top, int width, int height) {
    return QRect(kvd::ui::TwipsToPixels(left, window), kvd::ui::TwipsToPixels(top, window),
                 kvd::ui::TwipsToPixels(width, window), kvd::ui::TwipsToPixels(height, window));
}

} // namespace kvd::ui
