/*
 * Builds labels and the logo for the secondary windows and fixes a window's size, turning design
 * twips into pixels through a widget of that window.
 */
#include "ui/window_parts.h"

#include "ui/mod_forms.h"

#include <QIcon>
#include <QLabel>
#include <QLayout>

#include <algorithm>

namespace kvd::ui {

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, double points,
                  bool bold) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    QFont font(QStringLiteral("Verdana"));
    font.setPointSizeF(points);
    font.setBold(bold);
    label->setFont(font);
    return label;
}

QLabel* MakeLogo(QWidget* parent, int sideTwips) {
    auto* logo = new QLabel(parent);
    logo->setObjectName(QStringLiteral("imgLogo"));
    // The parent is dereferenced here, so unlike in MakeLabel it must not be null.
    const int side = TwipsToPixels(sideTwips, *parent);
    logo->setFixedSize(side, side);
    logo->setPixmap(ProgramIcon().pixmap(side, side));
    // QIcon may return a smaller pixmap than asked for.
    logo->setScaledContents(true);
    return logo;
}

void FixSize(QWidget& window, int widthTwips, int heightTwips) {
    QSize size(TwipsToPixels(widthTwips, window), TwipsToPixels(heightTwips, window));
    // Takes the larger of each dimension: 300 by 200 with a hint of 340 by 180 gives 340 by 200.
    size = size.expandedTo(window.sizeHint());
    if (const QLayout* layout = window.layout(); layout != nullptr && layout->hasHeightForWidth()) {
        // Wrapped texts need more height at a narrower width than their hint assumes.
        size.setHeight(std::max(size.height(), layout->totalHeightForWidth(size.width())));
    }
    window.setFixedSize(size);
}

} // namespace kvd::ui
