#pragma once
// The Convert and Options windows are laid out in twips, as the screen of the window scales
// them.

#include "ui/mod_forms.h"

#include <QRect>
#include <QWidget>

namespace modExchangeLayout {

inline QRect TwipsRect(const QWidget& window, int left, int top, int width, int height) {
    return QRect(modForms::TwipsToPixels(left, window), modForms::TwipsToPixels(top, window),
                 modForms::TwipsToPixels(width, window), modForms::TwipsToPixels(height, window));
}

} // namespace modExchangeLayout
