#include "ui/window_parts.h"

#include "ui/mod_forms.h"

#include <QIcon>
#include <QLabel>

namespace modForms {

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
    const int side = TwipsToPixels(sideTwips, *parent);
    logo->setFixedSize(side, side);
    logo->setPixmap(ProgramIcon().pixmap(side, side));
    logo->setScaledContents(true);
    return logo;
}

} // namespace modForms
