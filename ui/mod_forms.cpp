#include "ui/mod_forms.h"

#include "ui/program_texts.h"

#include <QApplication>
#include <QCoreApplication>
#include <QIcon>
#include <QWidget>

#include <cmath>

// The pictures are compiled into the static ui library, whose resource initialiser no code
// refers to: the linker would leave it out unless it is called.
static void InitProgramResources() {
    Q_INIT_RESOURCE(ui_resources);
}

namespace kvd::ui {
namespace {

void EnsureProgramResources() {
    static const bool initialised = [] {
        InitProgramResources();
        return true;
    }();
    (void)initialised;
}

} // namespace

QString CaptionFor(const QString& title) {
    const QString product = ApplicationTitle();
    return title.isEmpty() ? product
                           : QCoreApplication::translate("Caption", "%1 - %2").arg(product, title);
}

void RestorePointer() {
    while (QApplication::overrideCursor() != nullptr) {
        QApplication::restoreOverrideCursor();
    }
}

void ShowBusyPointer() {
    RestorePointer();
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

int TwipsToPixels(int twips, double logicalDpi) {
    return static_cast<int>(std::lround(twips * logicalDpi / 1440.0));
}

int TwipsToPixels(int twips, const QWidget& widget) {
    return TwipsToPixels(twips, widget.logicalDpiX());
}

QIcon ProgramIcon() {
    EnsureProgramResources();
    static const QIcon icon(QStringLiteral(":/kvd/logo.png"));
    return icon;
}

QIcon ThemeIcon(const QString& themeName, const QString& fallbackResource) {
    EnsureProgramResources();
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor")) {
        // Without a desktop session Qt knows no theme; the freedesktop default is close at hand.
        QIcon::setThemeName(QStringLiteral("Adwaita"));
    }
    return QIcon::fromTheme(themeName, QIcon(fallbackResource));
}

} // namespace kvd::ui

namespace modForms {

void SetupForm(const QString& title, QWidget& window) {
    window.setWindowTitle(kvd::ui::CaptionFor(title));
    window.setWindowIcon(kvd::ui::ProgramIcon());
    kvd::ui::RestorePointer();
}

} // namespace modForms
