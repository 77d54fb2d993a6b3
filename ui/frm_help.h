#pragma once
// Help > Help: a short fixed text about the program and what it needs.

#include <QDialog>

class QPushButton;

class frmHelp : public QDialog {
    Q_OBJECT
public:
    explicit frmHelp(QWidget* parent = nullptr);

    QPushButton* cmdExit = nullptr;
};
