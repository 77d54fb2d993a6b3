#pragma once
// The Convert window: the result of the last Convert command in a read-only text box, shown
// in a font chosen here and remembered in [Convert], and "Select &All/Copy".

#include <QDialog>
#include <QString>

#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

class frmConvert : public QDialog {
    Q_OBJECT
public:
    // Load: shows modVars::gConverted and restores the saved font choice.
    explicit frmConvert(QWidget* parent = nullptr);

    // The result is glyph text: the preview applies to it, and leftOut (empty for nothing)
    // says what the conversion left out.
    void ShowGlyphText(const QString& leftOut);

    QLabel* lblFontName;
    QComboBox* cmbFontName;
    QLabel* lblFontSize;
    QComboBox* cmbFontSize;
    QPlainTextEdit* txtConvert;
    QPushButton* cmdSelectAll;
    QCheckBox* chkPreview;
    QLabel* lblLeftOut;
    QPushButton* cmdExit;

private:
    void CreateControls();
    void Load();
    void cmbFontName_Click();
    void cmbFontSize_Click();
    void cmdSelectAll_Click();
    void chkPreview_Click();
    // The result as bytes or as the preview, in the chosen font or one that can draw it.
    void ShowConverted();
    // The preview cut into rows for the text box's width and font; a new cut after a new font.
    QString WrappedPreview() const;
    void RewrapPreview();
    void ApplyFontFamily();
    bool Previewing() const;

    std::string converted_; // the bytes themselves; the text box holds their characters
    QString textFamily_;    // the chosen font, or the design font
    bool glyphText_ = false;
};
