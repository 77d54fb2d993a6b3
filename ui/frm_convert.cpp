/*
 * Shows the last conversion result in a read-only box, with a choice of font and size and a button
 * that copies the result. The constructor builds the controls and then loads the result and the
 * saved choices, so the window first shows the plain characters. ShowGlyphText, called afterwards,
 * marks the result as glyph text and makes the preview available. Whether the preview shows
 * depends on that mark and the check box together. Every path sets the font before it cuts the
 * preview, because the rows are measured in the text box's current font.
 */
#include "ui/frm_convert.h"

#include "settings/convert_settings.h"
#include "settings/mod_vars.h"
#include "ui/frm_convert_content.h"
#include "ui/mod_forms.h"
#include "ui/right_to_left_places.h"
#include "ui/twips_layout.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTextOption>

#include <algorithm>
#include <string>

namespace {

// A label keeps its place but widens for a wider screen font, so its text is never cut; the
// list it names then starts a little later and keeps its right edge.
void FitLabel(QLabel& label, QComboBox& list, int gap) {
    // QRect::right() is left + width - 1, hence the extra 1 below: a label whose last pixel is 58
    // with a gap of 3 puts the list at 62. setLeft moves only the left edge, so the list gets
    // narrower.
    QRect place = label.geometry();
    place.setWidth(std::max(place.width(), label.sizeHint().width()));
    label.setGeometry(place);
    QRect listPlace = list.geometry();
    if (place.right() + gap >= listPlace.left()) {
        listPlace.setLeft(place.right() + 1 + gap);
        list.setGeometry(listPlace);
    }
}

// A button keeps its place but widens when its caption (a translated one) needs more room.
void FitButton(QPushButton& button) {
    // The ampersand marks the shortcut key and is not drawn as such, so it is left out of the
    // measured width.
    const int needed =
        button.fontMetrics().horizontalAdvance(QString(button.text()).remove(QLatin1Char('&'))) +
        2 * button.style()->pixelMetric(QStyle::PM_ButtonMargin);
    if (needed > button.width()) {
        button.resize(needed, button.height());
    }
}

// Text that is not in the list gives index -1, which leaves nothing selected; the click handlers
// then return without changing the font or the settings. A saved "4" does not match "04".
void SelectExactly(QComboBox& list, const QString& text) {
    list.setCurrentIndex(list.findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

} // namespace

frmConvert::frmConvert(QWidget* parent) : QDialog(parent) {
    CreateControls();
    Load();
}

void frmConvert::CreateControls() {
    const auto twips = [this](int left, int top, int width, int height) {
        return kvd::ui::TwipsRect(*this, left, top, width, height);
    };
    setObjectName(QStringLiteral("frmConvert"));
    setWindowTitle(tr("Convert"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(twips(0, 0, 7725, 5010).size());
    setModal(true);
    // Set before the labels and buttons are measured, as FitLabel and FitButton rely on the font
    // in use.
    QFont designFont(QStringLiteral("Verdana"));
    designFont.setPointSizeF(8.25);
    setFont(designFont);

    lblFontName = new QLabel(tr("Font name:"), this);
    lblFontName->setObjectName(QStringLiteral("lblFontName"));
    lblFontName->setGeometry(twips(90, 90, 795, 195));

    cmbFontName = new QComboBox(this);
    cmbFontName->setObjectName(QStringLiteral("cmbFontName"));
    cmbFontName->setGeometry(twips(930, 30, 2865, 315));
    cmbFontName->setEditable(false);

    lblFontSize = new QLabel(tr("Font size:"), this);
    lblFontSize->setObjectName(QStringLiteral("lblFontSize"));
    lblFontSize->setGeometry(twips(4650, 90, 705, 195));

    cmbFontSize = new QComboBox(this);
    cmbFontSize->setObjectName(QStringLiteral("cmbFontSize"));
    cmbFontSize->setGeometry(twips(5370, 30, 2265, 315));
    cmbFontSize->setEditable(false);

    const int gap = kvd::ui::TwipsToPixels(45, *this);
    FitLabel(*lblFontName, *cmbFontName, gap);
    FitLabel(*lblFontSize, *cmbFontSize, gap);

    txtConvert = new QPlainTextEdit(this);
    txtConvert->setObjectName(QStringLiteral("txtConvert"));
    txtConvert->setGeometry(twips(60, 420, 7575, 4185));
    txtConvert->setReadOnly(true);
    txtConvert->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtConvert->setFont(designFont);
    // Glyph text is already in visual order: every line runs left to right, set flush right.
    QTextOption layout = txtConvert->document()->defaultTextOption();
    // defaultTextOption() returned a copy, so the changed option has to be handed back to the
    // document below.
    layout.setAlignment(Qt::AlignRight);
    layout.setTextDirection(Qt::LeftToRight);
    txtConvert->document()->setDefaultTextOption(layout);

    cmdSelectAll = new QPushButton(tr("Select &All/Copy"), this);
    cmdSelectAll->setObjectName(QStringLiteral("cmdSelectAll"));
    cmdSelectAll->setGeometry(twips(60, 4680, 1275, 285));
    FitButton(*cmdSelectAll);

    cmdExit = new QPushButton(tr("&Close"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    cmdExit->setGeometry(twips(6510, 4680, 1155, 285));

    chkPreview = new QCheckBox(tr("Preview"), this);
    chkPreview->setObjectName(QStringLiteral("chkPreview"));
    chkPreview->setGeometry(twips(1455, 4680, 1035, 285));
    // Stays disabled until ShowGlyphText, though Load may already have checked it from the
    // settings.
    chkPreview->setEnabled(false);

    lblLeftOut = new QLabel(this);
    lblLeftOut->setObjectName(QStringLiteral("lblLeftOut"));
    lblLeftOut->setGeometry(twips(2550, 4680, 3870, 285));

    // Glyph text, font names and sizes read left to right in any interface.
    txtConvert->setLayoutDirection(Qt::LeftToRight);
    cmbFontName->setLayoutDirection(Qt::LeftToRight);
    cmbFontSize->setLayoutDirection(Qt::LeftToRight);
    kvd::ui::MirrorTwipsPlacesWhenShown(*this, {this});

    // clicked and activated come from the user's actions, not from setChecked or setCurrentIndex,
    // so restoring the saved choices in Load does not run these handlers.
    connect(chkPreview, &QCheckBox::clicked, this, &frmConvert::chkPreview_Click);
    connect(cmbFontName, &QComboBox::activated, this, &frmConvert::cmbFontName_Click);
    connect(cmbFontSize, &QComboBox::activated, this, &frmConvert::cmbFontSize_Click);
    connect(cmdSelectAll, &QPushButton::clicked, this, &frmConvert::cmdSelectAll_Click);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::accept);
}

void frmConvert::Load() {
    // A copy of its own, which ShowConverted and cmdSelectAll_Click use for as long as the window
    // lives.
    converted_ = modVars::gConverted;
    // Must be set before ShowConverted, which applies this family; it remains in force when the
    // saved font is not in the list.
    textFamily_ = txtConvert->font().family();
    const kvd::settings::ConvertSettings saved = kvd::settings::ReadConvertSettings(modVars::gINI);
    chkPreview->setChecked(saved.preview);
    ShowConverted();
    modForms::SetupForm(tr("Convert"), *this);

    const QString savedFontName = QString::fromStdString(saved.fontName);
    const QString savedFontSize = QString::fromStdString(saved.fontSize);

    cmbFontName->clear();
    cmbFontName->addItems(kvd::ui::SortedFontNames(QFontDatabase::families()));
    SelectExactly(*cmbFontName, savedFontName);

    cmbFontSize->clear();
    cmbFontSize->addItems(kvd::ui::FontSizeTexts());
    SelectExactly(*cmbFontSize, savedFontSize);

    // Selecting an entry in code does not emit activated, so the handlers are called here to apply
    // the restored font and size. They also write the same values back.
    cmbFontName_Click();
    cmbFontSize_Click();
}

void frmConvert::cmbFontName_Click() {
    if (cmbFontName->currentIndex() < 0) {
        return;
    }
    const QString name = cmbFontName->currentText();
    // Keeps the family as chosen, and that name is what gets saved, even when the preview has to
    // be drawn in a substitute font.
    textFamily_ = name;
    ApplyFontFamily();
    RewrapPreview();
    kvd::settings::WriteConvertFontName(modVars::gINI, name.toStdString());
}

void frmConvert::cmbFontSize_Click() {
    if (cmbFontSize->currentIndex() < 0) {
        return;
    }
    const QString size = cmbFontSize->currentText();
    QFont font = txtConvert->font();
    // toInt reads base 10, so the leading zero does no harm: "08" gives 8 points.
    font.setPointSize(size.toInt());
    txtConvert->setFont(font);
    RewrapPreview();
    kvd::settings::WriteConvertFontSize(modVars::gINI, size.toStdString());
}

// The selection is only what the user sees; the clipboard is filled from converted_, so copying
// gives the same result whether or not the preview is showing.
void frmConvert::cmdSelectAll_Click() {
    txtConvert->setFocus();
    txtConvert->selectAll();
    QClipboard* clipboard = QApplication::clipboard();
    // Clearing first means that an empty result leaves an empty clipboard rather than its earlier
    // content.
    clipboard->clear();
    if (!converted_.empty()) {
        // The clipboard takes ownership of the data, hence release().
        clipboard->setMimeData(kvd::ui::ClipboardData(converted_).release());
    }
}

void frmConvert::ShowGlyphText(const QString& leftOut) {
    // Must be set before ShowConverted, which asks Previewing().
    glyphText_ = true;
    chkPreview->setEnabled(true);
    lblLeftOut->setToolTip(leftOut);
    // The label has a fixed place, so a long message is cut with an ellipsis; the tool tip holds
    // the whole of it.
    lblLeftOut->setText(
        lblLeftOut->fontMetrics().elidedText(leftOut, Qt::ElideRight, lblLeftOut->width()));
    ShowConverted();
}

void frmConvert::chkPreview_Click() {
    kvd::settings::WriteConvertPreview(modVars::gINI, chkPreview->isChecked());
    ShowConverted();
}

// Only the preview has line breaks that depend on the font; the plain characters are left to the
// text box's own wrapping.
void frmConvert::RewrapPreview() {
    if (Previewing()) {
        txtConvert->setPlainText(WrappedPreview());
    }
}

bool frmConvert::Previewing() const {
    return glyphText_ && chkPreview->isChecked();
}

void frmConvert::ApplyFontFamily() {
    QFont font = txtConvert->font();
    // textFamily_ itself is not changed, so leaving the preview brings the chosen font back.
    font.setFamily(Previewing() ? kvd::ui::PreviewFontFamily(textFamily_) : textFamily_);
    txtConvert->setFont(font);
}

void frmConvert::ShowConverted() {
    // Comes first because WrappedPreview measures with the text box's font.
    ApplyFontFamily();
    txtConvert->setPlainText(Previewing() ? WrappedPreview() : kvd::ui::DisplayText(converted_));
}

QString frmConvert::WrappedPreview() const {
    // The room the text box gives a line beside the scroll bar, which always shows; worked out,
    // as the viewport itself is laid out only once the window shows.
    const QStyle* style = txtConvert->style();
    // A style may report a negative spacing, which counts as 0 here.
    const int scrollBar =
        style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, txtConvert->verticalScrollBar()) +
        std::max(0,
                 style->pixelMetric(QStyle::PM_ScrollView_ScrollBarSpacing, nullptr, txtConvert));
    // The document margin lies on both sides, and one more pixel is kept spare. With contents 505
    // wide, a scroll bar of 17 and a margin of 4, the rows get 505 - 17 - 8 - 1 = 479.
    const qreal width = txtConvert->contentsRect().width() - scrollBar -
                        2 * txtConvert->document()->documentMargin() - 1;
    const QFontMetricsF metrics(txtConvert->font());
    // Each distinct character is measured once per call; the font cannot change meanwhile, and a
    // later call starts afresh.
    QHash<char16_t, qreal> advances;
    kvd::ui::PreviewMeasures measures;
    // Both functions refer to locals of this method, so measures must not outlive the call.
    measures.character = [&](QChar c) {
        auto known = advances.constFind(c.unicode());
        if (known == advances.constEnd()) {
            known = advances.insert(c.unicode(), metrics.horizontalAdvance(c));
        }
        return *known;
    };
    // Measures the row between the same override marks that WrappedPreviewText puts around it, so
    // the width is that of the row as drawn.
    measures.row = [&](QStringView row) {
        return metrics.horizontalAdvance(QChar(0x202D) + row.toString() + QChar(0x202C));
    };
    return kvd::ui::WrappedPreviewText(kvd::ui::PreviewText(converted_), width, measures);
}
