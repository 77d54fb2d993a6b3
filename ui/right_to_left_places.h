#pragma once
// Windows placed in twips are drawn for left to right; under a right-to-left interface each
// control is mirrored in its parent: its left edge becomes the parent's width minus its right
// edge.

#include <QList>
#include <QRect>

class QWidget;

namespace kvd::ui {

// The place of a control of the given rectangle, mirrored in a parent of the given width.
QRect MirroredPlace(const QRect& place, int parentWidth);

// Mirrors the controls of each container once, when the window is first shown and every
// container has its final width; nothing happens under left to right. The containers are
// the window itself and any frame or page inside it whose controls are placed in twips.
void MirrorTwipsPlacesWhenShown(QWidget& window, const QList<QWidget*>& containers);

} // namespace kvd::ui
