/*
 * Lets the user choose the editor's font, font size, colours and interface language in a modal
 * dialog of fixed size. The constructor creates the controls first and then fills them from the
 * modVars globals and the INI settings. Until OK is pressed the choices live only in the controls:
 * the lists hold indexes, and each preview label carries its colour as a property. OK gathers them
 * into one EditorOptions value, which is applied and written; the language is stored separately,
 * and only if it changed. Cancel closes the dialog without storing anything.
 */
#include "ui/frm_options.h"

#include "settings/editor_options.h"
#include "settings/language_setting.h"
#include "settings/mod_vars.h"
#include "settings/settings_keys.h"
#include "ui/dialogs.h"
#include "ui/mod_forms.h"
#include "ui/right_to_left_places.h"
#include "ui/twips_layout.h"

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVariant>

#include <string>

namespace {

constexpr char kColorProperty[] = "previewColor";

// A colour is RGB with red in the lowest byte.
QColor ToQColor(int color) {
    // For example, 0xC08040 gives red 0x40 (64), green 0x80 (128) and blue 0xC0 (192). The masks
    // drop anything above the low 24 bits.
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

// The label keeps the colour value itself, so a value the palette cannot hold exactly (bits
// above the 24 of RGB) is stored back unchanged when the user does not touch it.
void SetPreviewColor(QLabel& preview, int color) {
    preview.setProperty(kColorProperty, color);
    QPalette palette = preview.palette();
    // The Window colour shows only because CreateControls turns on autoFillBackground for both
    // preview labels.
    palette.setColor(QPalette::Window, ToQColor(color));
    preview.setPalette(palette);
}

QLabel* MakeLabel(const QString& text, const QString& name, QWidget* parent, const QRect& rect,
                  Qt::Alignment alignment) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAlignment(alignment | Qt::AlignVCenter);
    // Keep the given place but never cut the text: grow about the same middle line.
    QRect place = rect;
    const int needed = label->sizeHint().height();
    if (needed > place.height()) {
        // Moves the top edge up by half of the missing height; setHeight then puts the rest below.
        // A place at 100 with height 11 that needs 15 becomes 98 with height 15, so both are
        // centred on 105. An odd pixel goes below.
        place.adjust(0, -(needed - place.height()) / 2, 0, 0);
        place.setHeight(needed);
    }
    label->setGeometry(place);
    return label;
}

QPushButton* MakeButton(const QString& text, const QString& name, QWidget* parent,
                        const QRect& rect) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setGeometry(rect);
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter would press one of
    // them.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

QComboBox* MakeList(const QString& name, QWidget* parent, const QRect& rect) {
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    list->setEditable(false);
    list->setGeometry(rect);
    return list;
}

} // namespace

frmOptions::frmOptions(QWidget* parent) : QDialog(parent) {
    CreateControls();
    Load();
}

// A label whose property was never set gives 0, which is black.
int frmOptions::PreviewColor(const QLabel& preview) {
    return preview.property(kColorProperty).toInt();
}

void frmOptions::CreateControls() {
    const auto twips = [this](int left, int top, int width, int height) {
        return kvd::ui::TwipsRect(*this, left, top, width, height);
    };
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(tr("Options"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(twips(0, 0, 5490, 3510).size());
    setModal(true);
    // The font is set before the labels are made, because they inherit it and MakeLabel measures
    // their text to find the height.
    QFont dialogFont(QStringLiteral("Verdana"));
    dialogFont.setPointSizeF(8.25);
    setFont(dialogFont);

    tbsMain = new QTabWidget(this);
    tbsMain->setObjectName(QStringLiteral("tbsMain"));
    tbsMain->setGeometry(twips(90, 90, 5325, 2985));
    auto* editorPage = new QWidget;
    tbsMain->addTab(editorPage, tr("Editor"));

    // The frame stands where the window places it, whatever height the tab row takes.
    const QRect frameOnWindow = twips(210, 450, 5055, 2445);
    // Finds the page's top left corner on the dialog, so that a place given for the dialog can be
    // turned into one on the page. If the tab widget is at (6, 6) and its tab row is 22 high, the
    // origin is (6, 28), and a frame meant for (14, 30) goes to (8, 2).
    const QPoint pageOrigin =
        tbsMain->geometry().topLeft() + QPoint(0, tbsMain->tabBar()->sizeHint().height());
    fraEditor = new QGroupBox(tr(" Editor "), editorPage);
    fraEditor->setObjectName(QStringLiteral("fraEditor"));
    fraEditor->setGeometry(frameOnWindow.translated(-pageOrigin));

    const Qt::Alignment right = Qt::AlignRight;
    lblFontName = MakeLabel(tr("Font Name:"), QStringLiteral("lblFontName"), fraEditor,
                            twips(870, 450, 1005, 165), right);
    cmbFontName = MakeList(QStringLiteral("cmbFontName"), fraEditor, twips(1980, 420, 2745, 315));
    lblFontSize = MakeLabel(tr("Font Size:"), QStringLiteral("lblFontSize"), fraEditor,
                            twips(1020, 840, 855, 165), right);
    cmbFontSize = MakeList(QStringLiteral("cmbFontSize"), fraEditor, twips(1980, 810, 2745, 315));

    lblTextColor = MakeLabel(tr("Text Color:"), QStringLiteral("lblTextColor"), fraEditor,
                             twips(870, 1500, 1005, 165), right);
    lblTextColorPreview = new QLabel(fraEditor);
    lblTextColorPreview->setObjectName(QStringLiteral("lblTextColorPreview"));
    lblTextColorPreview->setGeometry(twips(1980, 1470, 1635, 255));
    cmdTextColor = MakeButton(tr("SELECT"), QStringLiteral("cmdTextColor"), fraEditor,
                              twips(3720, 1470, 1005, 255));

    lblBackgroundColor = MakeLabel(tr("Background Color:"), QStringLiteral("lblBackgroundColor"),
                                   fraEditor, twips(210, 1860, 1665, 165), right);
    lblBackgroundColorPreview = new QLabel(fraEditor);
    lblBackgroundColorPreview->setObjectName(QStringLiteral("lblBackgroundColorPreview"));
    lblBackgroundColorPreview->setGeometry(twips(1980, 1830, 1635, 255));
    cmdBackgroundColor = MakeButton(tr("SELECT"), QStringLiteral("cmdBackgroundColor"), fraEditor,
                                    twips(3720, 1830, 1005, 255));

    lblLanguage = MakeLabel(tr("Language:"), QStringLiteral("lblLanguage"), fraEditor,
                            twips(870, 2145, 1005, 165), right);
    cmbLanguage = MakeList(QStringLiteral("cmbLanguage"), fraEditor, twips(1980, 2115, 2745, 315));
    cmbLanguage->setToolTip(tr("The language applies the next time the program starts."));

    for (QLabel* preview : {lblTextColorPreview, lblBackgroundColorPreview}) {
        preview->setFrameShape(QFrame::Box);
        preview->setAutoFillBackground(true);
    }

    cmdOK = MakeButton(tr("&OK"), QStringLiteral("cmdOK"), this, twips(3270, 3120, 1035, 315));
    cmdCancel =
        MakeButton(tr("&Cancel"), QStringLiteral("cmdCancel"), this, twips(4380, 3120, 1035, 315));

    // Font lists hold Latin values; they read left to right in any interface.
    cmbFontName->setLayoutDirection(Qt::LeftToRight);
    cmbFontSize->setLayoutDirection(Qt::LeftToRight);
    // Controls placed by fixed coordinates are not mirrored by a Qt layout, so the three
    // containers that hold such controls are handed over here.
    kvd::ui::MirrorTwipsPlacesWhenShown(*this, {this, editorPage, fraEditor});

    connect(cmdTextColor, &QPushButton::clicked, this,
            [this] { PickPreviewColor(*lblTextColorPreview); });
    connect(cmdBackgroundColor, &QPushButton::clicked, this,
            [this] { PickPreviewColor(*lblBackgroundColorPreview); });
    connect(cmdOK, &QPushButton::clicked, this, &frmOptions::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmOptions::Load() {
    // The frame only groups the controls on the tab page: no border, no caption.
    fraEditor->setTitle(QString());
    fraEditor->setFlat(true);
    fraEditor->setStyleSheet(QStringLiteral("QGroupBox#fraEditor { border: none; }"));

    cmbFontName->clear();
    // Entries are added in table order, so a list position equals the index kept in modVars.
    // Reordering the table would make a stored index mean another font; the same holds for the
    // sizes below.
    for (std::string_view family : kvd::settings::kFontFamilies) {
        cmbFontName->addItem(QString::fromLatin1(family.data(), family.size()));
    }
    cmbFontName->setCurrentIndex(modVars::gFontNameIndex);

    cmbFontSize->clear();
    for (std::string_view size : kvd::settings::kFontSizes) {
        cmbFontSize->addItem(QString::fromLatin1(size.data(), size.size()));
    }
    cmbFontSize->setCurrentIndex(modVars::gFontSizeIndex);

    // Each language by its own name, as language lists show them.
    cmbLanguage->clear();
    // The order must match the numeric values of LanguageChoice, because the position in the list
    // is cast to and from that type.
    cmbLanguage->addItems({tr("System language"), QStringLiteral("English"),
                           QStringLiteral("\u0641\u0627\u0631\u0633\u06CC")});
    loadedLanguage_ = static_cast<int>(kvd::settings::ReadLanguageChoice(modVars::gINI));
    cmbLanguage->setCurrentIndex(loadedLanguage_);

    SetPreviewColor(*lblTextColorPreview, modVars::gTextColor);
    SetPreviewColor(*lblBackgroundColorPreview, modVars::gBackgroundColor);

    modForms::SetupForm(tr("Options"), *this);
}

// The picker starts from the label's present colour. If it returns no value the label stays as it
// was, and a picked colour reaches the settings only through OK.
void frmOptions::PickPreviewColor(QLabel& preview) {
    const std::optional<int> picked = kvd::ui::AppDialogs().PickColor(this, PreviewColor(preview));
    if (picked) {
        SetPreviewColor(preview, *picked);
    }
}

void frmOptions::cmdOK_Click() {
    kvd::ui::AppDialogs().ShowMessage(
        this, tr("Changes will effect next time you start a new file or open another file"),
        kvd::ui::MessageKind::Notice);

    const kvd::settings::EditorOptions options = kvd::settings::EditorOptionsFrom(
        PreviewColor(*lblTextColorPreview), PreviewColor(*lblBackgroundColorPreview),
        static_cast<std::int16_t>(cmbFontName->currentIndex()),
        static_cast<std::int16_t>(cmbFontSize->currentIndex()));
    kvd::settings::ApplyEditorOptions(options);
    kvd::settings::WriteEditorOptions(modVars::gINI, options);
    // Compares with the choice found by Load. If that was 0, picking 2 shows the notice and writes
    // 2, while picking 2 and then going back to 0 does neither.
    if (cmbLanguage->currentIndex() != loadedLanguage_) {
        kvd::ui::AppDialogs().ShowMessage(
            this, tr("The language applies the next time the program starts."),
            kvd::ui::MessageKind::Notice);
        kvd::settings::WriteLanguageChoice(
            modVars::gINI, static_cast<kvd::settings::LanguageChoice>(cmbLanguage->currentIndex()));
    }
    accept();
}

// QDialog would close on Escape and press a default button on Enter. These keys are ignored
// instead, so the dialog stays open until a button or the window's close box is used. Key_Enter is
// the keypad key, Key_Return the main one.
void frmOptions::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Enter:
    case Qt::Key_Return:
        event->ignore();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}
