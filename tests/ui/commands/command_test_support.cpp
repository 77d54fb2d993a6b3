/*
 * Drives the editor's main window as a user would and reports what happened. Text goes in through
 * key events and is awaited in the page. A command that opens a modal window is answered by a
 * timer armed beforehand, since the triggering click is still being handled while the window is
 * open. StatusRecorder watches the status label's paint events, so it must exist before the
 * command whose texts are checked.
 */
#include "tests/ui/commands/command_test_support.h"

#include "tests/ui/ui_test_support.h"
#include "ui/frm_convert.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QtTest>

namespace kvd::test {

bool TypeText(frmMain& window, const QString& text) {
    const QString before = kvd::test::PageText(window);
    for (const QChar c : text) {
        if (c == QLatin1Char('\n')) {
            kvd::test::PressKey(window, Qt::Key_Return);
        } else {
            kvd::test::TypeCharacter(window, c);
        }
    }
    // The page takes keys asynchronously, so its text is polled. The comparison expects the caret
    // at the end: "ab" plus typed "c" must become "abc".
    return QTest::qWaitFor([&] { return kvd::test::PageText(window) == before + text; });
}

StatusRecorder::StatusRecorder(frmMain& window) : QObject(&window) {
    auto* label = window.sbStatusBar->findChild<QLabel*>(QStringLiteral("sbStatusBarText"));
    Q_ASSERT(label);
    label->installEventFilter(this);
}

bool StatusRecorder::eventFilter(QObject* watched, QEvent* event) {
    // A text that is replaced before the label repaints is not recorded.
    if (event->type() == QEvent::Paint) {
        const QString text = static_cast<QLabel*>(watched)->text();
        const bool busy = QApplication::overrideCursor() != nullptr &&
                          QApplication::overrideCursor()->shape() == Qt::WaitCursor;
        // Repaints without a change add nothing; the same text with another busy state is a new
        // entry.
        if (entries.isEmpty() || entries.last().text != text || entries.last().busy != busy) {
            entries.append({text, busy});
        }
    }
    // True would swallow the paint event and leave the label undrawn.
    return false;
}

QStringList StatusRecorder::Texts() const {
    QStringList texts;
    for (const Entry& entry : entries) {
        // Entries differing only in busy merge here, but a text that comes back later is listed
        // again.
        if (texts.isEmpty() || texts.last() != entry.text) {
            texts << entry.text;
        }
    }
    return texts;
}

bool StatusRecorder::BusyWhile(const QString& text) const {
    for (const Entry& entry : entries) {
        if (entry.text == text && entry.busy) {
            return true;
        }
    }
    return false;
}

void AnswerNextModal(std::function<void(QWidget& modal)> answer) {
    auto* poll = new QTimer(qApp);
    poll->setInterval(10);
    QElapsedTimer waited;
    waited.start();
    QObject::connect(poll, &QTimer::timeout, poll, [poll, answer, waited] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible()) {
            if (waited.hasExpired(20000)) {
                poll->stop();
                poll->deleteLater();
            }
            return;
        }
        // Stopped before the answer runs: an answer that processes events would otherwise be
        // called again. The timer is deleted later because its own slot is still running.
        poll->stop();
        poll->deleteLater();
        answer(*modal);
        if (modal->isVisible()) {
            modal->close();
        }
    });
    poll->start();
}

ConvertShown Convert(frmMain& window, int item) {
    ConvertShown shown;
    window.cmbConvert->setCurrentIndex(item);
    AnswerNextModal([&](QWidget& modal) {
        auto* converted = qobject_cast<frmConvert*>(&modal);
        // Another modal window, such as a message box, leaves opened false and is closed by
        // AnswerNextModal.
        if (converted == nullptr) {
            return;
        }
        shown.opened = true;
        shown.text = converted->txtConvert->toPlainText();
        shown.status = window.StatusText();
        shown.pointerNormal = PointerIsNormal();
    });
    QTest::mouseClick(window.cmdConvert, Qt::LeftButton);
    return shown;
}

bool HaveKvdConvert() {
#ifdef KVD_CONVERT_PATH
    return true;
#else
    return false;
#endif
}

std::optional<QByteArray> RunKvdConvert(const QStringList& arguments, const QByteArray& input) {
#ifdef KVD_CONVERT_PATH
    QProcess process;
    process.start(QStringLiteral(KVD_CONVERT_PATH), arguments);
    if (!process.waitForStarted()) {
        return std::nullopt;
    }
    process.write(input);
    // End of input; a converter that reads to the end would otherwise keep waiting.
    process.closeWriteChannel();
    if (!process.waitForFinished() || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        qWarning() << process.readAllStandardError();
        return std::nullopt;
    }
    return process.readAllStandardOutput();
#else
    Q_UNUSED(arguments);
    Q_UNUSED(input);
    return std::nullopt;
#endif
}

bool PointerIsNormal() {
    // Stricter than the busy test of the recorder: an override of any shape counts.
    return QApplication::overrideCursor() == nullptr;
}

QString PageNotice(frmMain& window) {
    return kvd::test::Evaluate(window, QStringLiteral("document.getElementById('kvdNotice')"
                                                      ".textContent"))
        .toString();
}

} // namespace kvd::test
