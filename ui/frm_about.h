#pragma once
// Help > About: the program's title, version, requirements, maker and settings file.

#include <QDialog>

class QLabel;
class QPushButton;

class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);

    QLabel* imgLogo = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblDescription = nullptr;
    QLabel* lblSettingsFile = nullptr; // where this run keeps its settings
    QLabel* lblCopyright = nullptr;
    QPushButton* cmdOK = nullptr;
};
