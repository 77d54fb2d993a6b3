#pragma once
// The Options dialog: the editor's font family, font size, text colour and background colour.
// OK stores them in the appearance globals and [Options]; the next page built shows them. The
// interface language is chosen here too, stored in [View] and applied at the next start.

#include <QDialog>

class QComboBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QPushButton;
class QTabWidget;

class frmOptions : public QDialog {
    Q_OBJECT
public:
    // Load: shows the current appearance globals.
    explicit frmOptions(QWidget* parent = nullptr);

    QTabWidget* tbsMain;
    QGroupBox* fraEditor;
    QLabel* lblFontName;
    QComboBox* cmbFontName;
    QLabel* lblFontSize;
    QComboBox* cmbFontSize;
    QLabel* lblTextColor;
    QLabel* lblTextColorPreview;
    QPushButton* cmdTextColor;
    QLabel* lblBackgroundColor;
    QLabel* lblBackgroundColorPreview;
    QPushButton* cmdBackgroundColor;
    QLabel* lblLanguage;
    QComboBox* cmbLanguage; // by index: the system's language, English, Persian
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    // The colour a preview label holds, RGB with red in the lowest byte.
    static int PreviewColor(const QLabel& preview);

protected:
    // Neither Enter nor Escape is bound to a button.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void CreateControls();
    void Load();
    void PickPreviewColor(QLabel& preview);
    void cmdOK_Click();

    int loadedLanguage_ = 0;
};
