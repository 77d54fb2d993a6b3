// Drives the installed editor for the package test, loaded into it with LD_PRELOAD so that the
// program runs exactly as packaged. Once the main window shows its page it changes a setting
// (View > Status Bar), reads the settings file named in Help > About, saves the document the
// command line opened (File > Save), writes what it saw to the file named by
// $KVD_DRIVER_REPORT and closes the window, which ends the program. A message box is recorded
// and closed; nothing happening within two minutes ends the program with exit code 3.

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <memory>

namespace {

constexpr int kPollMilliseconds = 100;
constexpr qint64 kGiveUpMilliseconds = 120000;

class Driver : public QObject {
public:
    explicit Driver(QString reportPath) : reportPath_(std::move(reportPath)) {
        connect(&poll_, &QTimer::timeout, this, &Driver::Step);
        poll_.start(kPollMilliseconds);
        clock_.start();
    }

private:
    QWidget* MainWindow() const {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() == QLatin1String("frmMain") && widget->isVisible()) {
                return widget;
            }
        }
        return nullptr;
    }

    void Trigger(QWidget& window, const char* action) {
        auto* item = window.findChild<QAction*>(QLatin1String(action));
        report_ += QStringLiteral("%1=%2\n").arg(QLatin1String(action),
                                                 item != nullptr ? "triggered" : "missing");
        if (item != nullptr) {
            item->trigger(); // returns when the command has ended
        }
    }

    // Message boxes are recorded and closed; About gives the settings file and closes.
    void HandleModal() {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            report_ += QStringLiteral("message=%1\n").arg(box->text().simplified());
            box->done(0);
        } else if (modal != nullptr && modal->objectName() == QLatin1String("frmAbout")) {
            if (auto* label = modal->findChild<QLabel*>(QStringLiteral("lblSettingsFile"))) {
                report_ += QStringLiteral("about=%1\n").arg(label->text());
            }
            static_cast<QDialog*>(modal)->reject();
        }
    }

    void Step() {
        HandleModal();
        if (clock_.elapsed() > kGiveUpMilliseconds) {
            report_ += QStringLiteral("timeout\n");
            Finish(3);
            return;
        }
        if (busy_) {
            return;
        }
        QWidget* window = MainWindow();
        auto* view = window != nullptr
                         ? window->findChild<QWebEngineView*>(QStringLiteral("webMain"))
                         : nullptr;
        if (view == nullptr || asked_) {
            return;
        }
        asked_ = true;
        view->page()->runJavaScript(
            QStringLiteral("document.documentElement.getAttribute('data-ready')"),
            [this, window, view](const QVariant& ready) {
                asked_ = false;
                if (ready.toString() == QLatin1String("yes") && !busy_) {
                    busy_ = true;
                    // Out of this callback first: the commands wait for the page's answers.
                    QTimer::singleShot(0, this,
                                       [this, window, view] { RunCommands(*window, *view); });
                }
            });
    }

    void RunCommands(QWidget& window, QWebEngineView& view) {
        report_ += QStringLiteral("page=%1\n").arg(view.url().toLocalFile());
        Trigger(window, "mnuViewStatusBar");
        Trigger(window, "mnuHelpAbout");
        Trigger(window, "mnuFileSave");
        report_ += QStringLiteral("caption=%1\n").arg(window.windowTitle());
        if (Write()) {
            window.close();
        } else {
            Finish(3);
        }
    }

    bool Write() {
        QFile file(reportPath_);
        return file.open(QIODevice::WriteOnly) && file.write(report_.toUtf8()) >= 0;
    }

    void Finish(int code) {
        poll_.stop();
        Write();
        QCoreApplication::exit(code);
    }

    QString reportPath_;
    QString report_;
    QTimer poll_;
    QElapsedTimer clock_;
    bool asked_ = false;
    bool busy_ = false;
};

void StartDriver() {
    // Chromium's helper processes inherit the environment; they are not to be driven.
    qunsetenv("LD_PRELOAD");
    const QString report = qEnvironmentVariable("KVD_DRIVER_REPORT");
    if (report.isEmpty() || qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
        return;
    }
    // The event loop runs first during start-up; the driver waits for the main window there.
    QTimer::singleShot(0, [report] { new Driver(report); });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(StartDriver)
