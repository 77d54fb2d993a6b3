#pragma once
// The progress bar of the Open of a large document, beside the status text: the file read, the
// page build and the page load in turn, gone when the page is ready. While the engine loads the
// page it says little of how far it has come, so the bar follows the time an Open of that size
// is expected to take and keeps moving past it.

#include <QElapsedTimer>
#include <QObject>

class QProgressBar;
class QTimer;

namespace kvd::ui {

class OpenProgress : public QObject {
    Q_OBJECT
public:
    // Documents from this size on have their Open shown.
    static constexpr qint64 kLargeDocumentBytes = 1024 * 1024;

    explicit OpenProgress(QProgressBar& bar, QObject* parent = nullptr);

    // Shows the bar at its start when the document of bytes is large; otherwise nothing of
    // this Open is shown.
    void Start(qint64 bytes);
    // The file has been read.
    void FileRead();
    // done of total bytes of the document are in the page file.
    void Building(std::size_t done, std::size_t total);
    // The page is loading; the bar moves on its own until Stop.
    void Loading();
    // The page is ready, or the Open failed: the bar goes.
    void Stop();

    bool IsShown() const { return shown_; }

private:
    void Show(int value);
    void Tick();

    QProgressBar& bar_;
    QTimer* timer_;
    QElapsedTimer loadTime_;
    QElapsedTimer sincePainted_;
    qint64 bytes_ = 0;
    bool shown_ = false;
};

} // namespace kvd::ui
