#include "ui/editor_page_host.h"

#include "core/packed_stream.h"
#include "documents/document_file.h"
#include "documents/document_file_unkept_bytes.h"
#include "settings/mod_vars.h"
#include "ui/editor_page_build.h"
#include "ui/editor_web_page.h"
#include "ui/page_texts.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>
#include <QVariantList>
#include <QWebEngineView>

#include <algorithm>
#include <memory>

namespace kvd::ui {
namespace {

// Pieces in which the stream crosses from the page, so that a long document never needs one
// huge message between the processes.
constexpr int kChunkBytes = 4 * 1024 * 1024;

// Fires the change handler and keeps the value of txtMessage as bytes for the pieces read
// next: when the page kept the value with it, the value packed as one byte a group (a fifth of
// the bytes to carry across), or else its bytes; otherwise the value encoded (the stream is
// ASCII, so its UTF-8 bytes are its characters). Gives the number of bytes and whether they are
// packed, or null when the page lacks one of its two elements.
const char* const kRefreshScript = R"JS((function () {
  var persian = document.getElementById('txtPersian');
  var message = document.getElementById('txtMessage');
  if (!persian || !message || typeof persian.onchange !== 'function') return null;
  persian.onchange();
  // The page's own handler keeps the bytes of the value it gave txtMessage, for as long as
  // they are that value.
  var kept = window.kvdPage && window.kvdPage.stream;
  var packed = kept && kept.packed ? 1 : 0;
  window.kvdStreamRead = packed ? kept.packed
                       : kept && kept.bytes ? kept.bytes : new TextEncoder().encode(message.value);
  return [window.kvdStreamRead.length, packed];
})())JS";

// One piece of the kept bytes (an ArrayBuffer reaches the program as a QByteArray); the last
// piece lets them go.
const char* const kPieceScript = R"JS((function (start, end) {
  var bytes = window.kvdStreamRead;
  if (!bytes) return null;
  var piece = bytes.slice(start, end).buffer;
  if (end >= bytes.length) window.kvdStreamRead = null;
  return piece;
})(%1, %2))JS";

// Holds what a wait is for; shared with the callbacks, which may come after the wait gave up.
struct Wait {
    QPointer<QEventLoop> loop;
    bool done = false;
    QVariant result;
};

bool RunLoopUntil(const std::shared_ptr<Wait>& wait, int timeoutMs) {
    if (wait->done) {
        return true;
    }
    QEventLoop loop;
    wait->loop = &loop;
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    wait->loop = nullptr;
    return wait->done;
}

class BusyGuard {
public:
    explicit BusyGuard(bool& busy) : busy_(busy) { busy_ = true; }
    ~BusyGuard() { busy_ = false; }
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;

private:
    bool& busy_;
};

// A JavaScript string literal of text, every character escaped.
QString ScriptString(const QString& text) {
    QString literal;
    literal.reserve(text.size() * 6 + 2);
    literal += QLatin1Char('"');
    for (const QChar c : text) {
        literal += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    }
    literal += QLatin1Char('"');
    return literal;
}

QString BusyText() {
    return QCoreApplication::translate("EditorPageHost",
                                       "The editor page is busy with another command.");
}

QString NotAnswering() {
    return QCoreApplication::translate("EditorPageHost",
                                       "The editor page did not answer in time, so the text could "
                                       "not be read. Nothing was written.");
}

} // namespace

EditorPageHost::EditorPageHost(QWebEngineView* view, QObject* parent)
    : QObject(parent), view_(view), page_(new EditorWebPage(view)) {
    // The language is chosen at start-up, before the first window and its page.
    InstallPageTexts(*page_);
    view_->setPage(page_);
    connect(page_, &QWebEnginePage::loadFinished, this, &EditorPageHost::OnLoadFinished);
}

void EditorPageHost::OnLoadFinished(bool ok) {
    if (!loading_) {
        return;
    }
    loading_ = false;
    loadedOk_ = ok;
    if (ok && !noticeOnLoad_.isEmpty()) {
        page_->runJavaScript(
            QStringLiteral("window.kvdPage && kvdPage.tell(%1)").arg(ScriptString(noticeOnLoad_)));
    }
    noticeOnLoad_.clear();
    emit PageLoaded(ok);
}

bool EditorPageHost::ShowText(const std::string& htmlText, QString& error) {
    std::string reason;
    const bool built = modEditor::WriteEditorPage(htmlText, reason);
    return ShowBuiltPage(built, reason, error);
}

bool EditorPageHost::ShowDocument(const std::string& document, QString& error,
                                  const kvd::documents::BuildProgress& onProgress) {
    std::string reason;
    const bool built = modEditor::WriteDocumentPage(document, reason, onProgress);
    if (!ShowBuiltPage(built, reason, error)) {
        return false;
    }
    noticeOnLoad_ = QString::fromStdString(
        kvd::documents::UnkeptBytesNotice(kvd::documents::FindUnkeptBytes(document)));
    return true;
}

bool EditorPageHost::ShowBuiltPage(bool built, const std::string& reason, QString& error) {
    if (!built) {
        error = QString::fromLocal8Bit(reason);
        return false;
    }
    // A new query for every build: the engine never takes the page for one it already has.
    QUrl url = QUrl::fromLocalFile(QString::fromLocal8Bit(modVars::gTempFile));
    url.setQuery(QStringLiteral("build=%1").arg(++build_));
    loading_ = true;
    loadedOk_ = false;
    noticeOnLoad_.clear();
    emit PageLoadStarted();
    page_->LoadBuiltPage(url);
    return true;
}

bool EditorPageHost::WaitUntilLoaded(QString& error) {
    if (loading_) {
        auto wait = std::make_shared<Wait>();
        const auto connection = connect(this, &EditorPageHost::PageLoaded, this, [wait](bool) {
            wait->done = true;
            if (wait->loop) {
                wait->loop->quit();
            }
        });
        RunLoopUntil(wait, timeoutMs_);
        disconnect(connection);
        if (loading_) {
            error =
                QCoreApplication::translate("EditorPageHost", "The editor page is still loading.");
            return false;
        }
    }
    if (!loadedOk_) {
        error =
            QCoreApplication::translate("EditorPageHost", "The editor page could not be loaded.");
        return false;
    }
    return true;
}

bool EditorPageHost::Evaluate(const QString& script, QVariant& result, QString& error) {
    if (busy_) {
        error = BusyText();
        return false;
    }
    BusyGuard guard(busy_);
    return RunScript(script, result, error);
}

bool EditorPageHost::RunScript(const QString& script, QVariant& result, QString& error) {
    auto wait = std::make_shared<Wait>();
    page_->runJavaScript(script, [wait](const QVariant& value) {
        wait->result = value;
        wait->done = true;
        if (wait->loop) {
            wait->loop->quit();
        }
    });
    if (!RunLoopUntil(wait, timeoutMs_)) {
        error = NotAnswering();
        return false;
    }
    result = wait->result;
    return true;
}

bool EditorPageHost::RunEditCommand(const QString& name, const QString& argument, QString& text,
                                    QString& error) {
    if (loading_) {
        error = QCoreApplication::translate("EditorPageHost", "The editor page is still loading.");
        return false;
    }
    QVariant result;
    const QString script = QStringLiteral("window.kvdPage ? kvdPage.command(%1, %2) : null")
                               .arg(ScriptString(name), ScriptString(argument));
    if (!Evaluate(script, result, error)) {
        return false;
    }
    if (!result.isValid() || result.isNull()) {
        error = QCoreApplication::translate("EditorPageHost",
                                            "The editor page does not take this command.");
        return false;
    }
    text = result.toString();
    return true;
}

void EditorPageHost::Focus() {
    view_->setFocus(Qt::OtherFocusReason);
    if (!loading_) {
        // Not waited for, so that a command started meanwhile never finds the page busy. The
        // page keeps the selection it has then, so this may come after the next key.
        page_->runJavaScript(QStringLiteral("window.kvdPage && kvdPage.focus()"));
    }
}

bool EditorPageHost::ReadCodeStream(std::string& stream, QString& error) {
    std::string read;
    bool packed = false;
    if (!ReadKeptStream(read, packed, error)) {
        return false;
    }
    stream = packed ? kvd::core::UnpackedStream(read) : std::move(read);
    return true;
}

bool EditorPageHost::ReadDocumentBytes(std::string& bytes, QString& error) {
    std::string read;
    bool packed = false;
    if (!ReadKeptStream(read, packed, error)) {
        return false;
    }
    bytes = packed ? kvd::core::DocumentBytesOfPacked(read)
                   : kvd::documents::DocumentBytesOfStream(read);
    return true;
}

bool EditorPageHost::ReadKeptStream(std::string& read, bool& packed, QString& error) {
    if (busy_) {
        error = BusyText();
        return false;
    }
    BusyGuard guard(busy_);
    if (!WaitUntilLoaded(error)) {
        return false;
    }
    QVariant length;
    if (!RunScript(QString::fromLatin1(kRefreshScript), length, error)) {
        return false;
    }
    if (!length.isValid() || length.isNull()) {
        error = QCoreApplication::translate("EditorPageHost",
                                            "The editor page has no text area to read.");
        return false;
    }
    const QVariantList answer = length.toList();
    if (answer.size() != 2) {
        error =
            QCoreApplication::translate("EditorPageHost", "The editor page gave no text to read.");
        return false;
    }
    const qint64 total = answer[0].toLongLong();
    packed = answer[1].toInt() != 0;
    read.clear();
    read.reserve(static_cast<std::size_t>(total));
    for (qint64 start = 0; start < total; start += kChunkBytes) {
        QVariant piece;
        const QString script = QString::fromLatin1(kPieceScript)
                                   .arg(start)
                                   .arg(std::min<qint64>(total, start + kChunkBytes));
        if (!RunScript(script, piece, error)) {
            return false;
        }
        const QByteArray bytes = piece.toByteArray();
        read.append(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    }
    if (static_cast<qint64>(read.size()) != total) {
        error = QCoreApplication::translate(
            "EditorPageHost", "The editor page changed its text while it was being read.");
        return false;
    }
    return true;
}

} // namespace kvd::ui
