#pragma once
// The Convert window: the result of the last Convert command in a read-only text box, shown
// in a font chosen here and remembered in [Convert], and "Select &All/Copy".

#include <QDialog>

#include <string>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

class frmConvert : public QDialog {
    Q_OBJECT
public:
    // Load: shows modVars::gConverted and restores the saved font choice.
    explicit frmConvert(QWidget* parent = nullptr);

    QLabel* lblFontName;
    QComboBox* cmbFontName;
    QLabel* lblFontSize;
    QComboBox* cmbFontSize;
    QPlainTextEdit* txtConvert;
    QPushButton* cmdSelectAll;
    QPushButton* cmdExit;

private:
    void CreateControls();
    void Load();
    void cmbFontName_Click();
    void cmbFontSize_Click();
    void cmdSelectAll_Click();

    std::string converted_; // the bytes themselves; the text box holds their characters
};
