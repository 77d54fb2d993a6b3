#pragma once
// Help > Keyboard: the picture of the page's Persian keyboard (ISIRI 9147), both layers on each
// key, in a window of its own that stays open beside the editor while the user types.

#include <QString>
#include <QWidget>

class QSvgWidget;

class frmKeyboard : public QWidget {
    Q_OBJECT
public:
    explicit frmKeyboard(QWidget* parent = nullptr);

    // Shows the picture of the file at path; false, with the reason naming the file, when it
    // cannot be read or is no picture.
    bool Load(const QString& path, QString& error);

    QSvgWidget* imgKeyboard = nullptr;
};
