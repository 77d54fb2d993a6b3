/*
 * Drives a QPlainTextEdit through the steps of the benchmark and times what shows on screen until
 * its viewport next paints. Such a step notes the paint count, acts, and runs the event loop until
 * the count moves, so the count must be read before the action. MeasurePlainText opens the
 * document first and keeps using the same edit, so later steps work on the text that earlier ones
 * left. Save and Convert share one mapping of that text back to a code stream.
 */
#include "bench/editor/plain_text_side.h"

#include "bench/editor/bench_document.h"
#include "core/text_mapping.h"
#include "documents/document_file.h"
#include "shaping/shape_glyphs.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QPlainTextEdit>

#include <string>

namespace kvdBench {
namespace {

// An odd count, so the median is one middle run: of five sorted times, the third.
constexpr int kKeyRuns = 5;

// Counts the paints of the editor's viewport.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* viewport) { viewport->installEventFilter(this); }
    int Paints() const { return paints_; }

protected:
    // The filter sees a paint before the viewport handles it, and the base call returns false, so
    // the event still goes on and the text is drawn.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints_;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    int paints_ = 0;
};

// Lets events run until the viewport has painted once more.
void WaitForPaint(const PaintCounter& counter, int before) {
    QElapsedTimer timer;
    timer.start();
    // Each round runs events for about 1 ms at most and then checks the count again; without a
    // paint the loop ends after 60 seconds.
    while (counter.Paints() == before && timer.elapsed() < 60000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
}

std::string StreamOf(const QPlainTextEdit& edit) {
    // The builder gets a view into these bytes, so they are kept in a local that outlives the
    // call.
    const QByteArray utf8 = edit.toPlainText().toUtf8();
    std::string stream;
    kvd::core::StreamBuilder builder;
    builder.Append(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())),
                   stream);
    builder.Finish(stream);
    return stream;
}

void PlaceCursor(QPlainTextEdit& edit, const PaintCounter& counter, int position) {
    QTextCursor cursor = edit.textCursor();
    cursor.setPosition(position);
    const int before = counter.Paints();
    edit.setTextCursor(cursor);
    edit.ensureCursorVisible();
    WaitForPaint(counter, before);
}

// Sends one key to the edit and waits until it has painted what the key did.
void PressAndPaint(QPlainTextEdit& edit, const PaintCounter& counter, int key,
                   Qt::KeyboardModifiers modifiers, const QString& text = {}) {
    const int before = counter.Paints();
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QCoreApplication::sendEvent(&edit, &press);
    QCoreApplication::sendEvent(&edit, &release);
    WaitForPaint(counter, before);
}

double TimeKey(QPlainTextEdit& edit, const PaintCounter& counter, int position) {
    // The cursor goes back to position before each run, outside the timing. Key code 0 names no
    // key, so the edit acts on the event's text alone and inserts the character.
    return MedianMilliseconds(
        kKeyRuns, [&] { PlaceCursor(edit, counter, position); },
        [&] { PressAndPaint(edit, counter, 0, Qt::NoModifier, kTypedCharacter); });
}

double TimePress(QPlainTextEdit& edit, const PaintCounter& counter, Qt::Key key,
                 Qt::KeyboardModifiers modifiers = {}) {
    return MillisecondsOf([&] { PressAndPaint(edit, counter, key, modifiers); });
}

// The second half selected with Ctrl+Shift+End, deleted, and the deletion taken back.
bool MeasureDeleteOfHalf(QPlainTextEdit& edit, const PaintCounter& counter, Timings& timings) {
    const int length = static_cast<int>(edit.toPlainText().size());
    PlaceCursor(edit, counter, length / 2);
    timings.selectToEnd =
        TimePress(edit, counter, Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
    timings.shrinkByLine = TimePress(edit, counter, Qt::Key_Up, Qt::ShiftModifier);
    timings.shrinkByLine += TimePress(edit, counter, Qt::Key_Down, Qt::ShiftModifier);
    // The mean of one step up and one step down: 6 ms and 4 ms give 5.
    timings.shrinkByLine /= 2;
    // The steps up and down may leave the selection short of the end, so it is stretched again
    // before Delete.
    TimePress(edit, counter, Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
    timings.deleteHalf = TimePress(edit, counter, Qt::Key_Delete);
    // Checks that just the second half went: of 1001 characters 500 stay. The undo must then bring
    // back all 1001.
    const bool deleted = edit.toPlainText().size() == length / 2;
    timings.undoDelete = TimePress(edit, counter, Qt::Key_Z, Qt::ControlModifier);
    return deleted && edit.toPlainText().size() == length;
}

} // namespace

namespace {

double TimeOpen(QPlainTextEdit& edit, const PaintCounter& counter, const QString& path) {
    // The old text is cleared and its pending paint run off first, so that the timed wait ends on
    // the new text's paint.
    edit.clear();
    QCoreApplication::processEvents();
    bool read = false;
    const double milliseconds = MillisecondsOf([&] {
        QFile file(path);
        read = file.open(QIODevice::ReadOnly);
        const int before = counter.Paints();
        edit.setPlainText(DocumentTextOf(file.readAll()));
        WaitForPaint(counter, before);
    });
    return read ? milliseconds : -1;
}

} // namespace

bool SavePlainText(const QPlainTextEdit& edit, const QString& path) {
    std::string error;
    return kvd::documents::WriteDocumentFile(path.toStdString(), StreamOf(edit), error);
}

double TimePlainTextOpen(QPlainTextEdit& edit, const QString& path) {
    const PaintCounter counter(edit.viewport());
    return TimeOpen(edit, counter, path);
}

bool MeasurePlainText(QPlainTextEdit& edit, const QString& path, const QString& savePath,
                      const QString& pasteText, Timings& timings) {
    PaintCounter counter(edit.viewport());
    timings.open = TimeOpen(edit, counter, path);
    if (timings.open < 0) {
        return false;
    }
    const int length = static_cast<int>(edit.toPlainText().size());
    timings.keyStart = TimeKey(edit, counter, 0);
    timings.keyMiddle = TimeKey(edit, counter, length / 2);
    // Ten characters have been typed by now, five at the start and five in the middle, so the end
    // is read afresh: 1000 has become 1010.
    timings.keyEnd = TimeKey(edit, counter, static_cast<int>(edit.toPlainText().size()));
    if (!pasteText.isEmpty()) {
        QApplication::clipboard()->setText(pasteText);
        PlaceCursor(edit, counter, length / 2);
        timings.paste = MillisecondsOf([&] {
            const int before = counter.Paints();
            edit.paste();
            WaitForPaint(counter, before);
        });
    }
    bool saved = false;
    timings.save = MillisecondsOf([&] { saved = SavePlainText(edit, savePath); });
    std::size_t glyphs = 0;
    timings.convert =
        MillisecondsOf([&] { glyphs = kvd::shaping::ShapeGlyphs(StreamOf(edit)).size(); });
    // The deletion is measured only after a good save and a result with glyphs; otherwise its
    // timings keep the values they had.
    return saved && glyphs > 0 && MeasureDeleteOfHalf(edit, counter, timings);
}

} // namespace kvdBench
