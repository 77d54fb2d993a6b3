#include "ui/open_progress.h"

#include <QProgressBar>
#include <QTimer>

#include <algorithm>

namespace kvd::ui {
namespace {

// The bar's scale, fine enough that it moves by a step at every tick however long a load
// takes; where each stage starts.
constexpr int kScale = 10000;
constexpr int kBuildStart = 500;
constexpr int kLoadStart = 3000;
constexpr int kTickMs = 100;
// The engine parses and lays out about this many bytes of a document a millisecond.
constexpr qint64 kLoadBytesPerMs = 20000;
constexpr qint64 kShortestLoadMs = 300;
// A bar painted during the page build, which holds the event loop, costs the build time; it
// is painted this often.
constexpr qint64 kBuildPaintMs = 50;

} // namespace

OpenProgress::OpenProgress(QProgressBar& bar, QObject* parent)
    : QObject(parent), bar_(bar), timer_(new QTimer(this)) {
    bar_.setRange(0, kScale);
    bar_.setTextVisible(false);
    bar_.hide();
    timer_->setInterval(kTickMs);
    connect(timer_, &QTimer::timeout, this, &OpenProgress::Tick);
}

void OpenProgress::Start(qint64 bytes) {
    Stop();
    if (bytes < kLargeDocumentBytes) {
        return;
    }
    bytes_ = bytes;
    shown_ = true;
    bar_.setValue(0);
    bar_.show();
    bar_.repaint();
    sincePainted_.start();
}

void OpenProgress::FileRead() {
    Show(kBuildStart);
}

void OpenProgress::Building(std::size_t done, std::size_t total) {
    if (!shown_ || total == 0 || sincePainted_.elapsed() < kBuildPaintMs) {
        return;
    }
    const double part = static_cast<double>(done) / static_cast<double>(total);
    Show(kBuildStart + static_cast<int>(part * (kLoadStart - kBuildStart)));
}

void OpenProgress::Loading() {
    if (!shown_) {
        return;
    }
    Show(kLoadStart);
    loadTime_.start();
    timer_->start();
}

void OpenProgress::Stop() {
    timer_->stop();
    if (shown_) {
        shown_ = false;
        bar_.hide();
    }
}

void OpenProgress::Show(int value) {
    if (!shown_) {
        return;
    }
    bar_.setValue(std::clamp(value, bar_.value(), kScale - 1));
    bar_.repaint();
    sincePainted_.restart();
}

void OpenProgress::Tick() {
    // t / (t + expected) of the rest: half of it at the expected time, never all of it.
    const double expected =
        static_cast<double>(std::max(kShortestLoadMs, bytes_ / kLoadBytesPerMs));
    const double t = static_cast<double>(loadTime_.elapsed());
    const int estimate = kLoadStart + static_cast<int>((kScale - kLoadStart) * t / (t + expected));
    Show(std::max(estimate, bar_.value() + 1));
}

} // namespace kvd::ui
