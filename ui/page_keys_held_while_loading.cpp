#include "ui/page_keys_held_while_loading.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace kvd::ui {

PageKeysHeldWhileLoading::PageKeysHeldWhileLoading(QWidget& window, QWidget& view)
    : window_(window), view_(view) {}

PageKeysHeldWhileLoading::~PageKeysHeldWhileLoading() {
    if (holding_) {
        QCoreApplication::instance()->removeEventFilter(this);
    }
}

void PageKeysHeldWhileLoading::Hold() {
    if (!holding_) {
        holding_ = true;
        // On the application: the engine may replace the widget that has the focus while the
        // page loads.
        QCoreApplication::instance()->installEventFilter(this);
    }
}

void PageKeysHeldWhileLoading::Release(QWidget* target) {
    if (holding_) {
        holding_ = false;
        QCoreApplication::instance()->removeEventFilter(this);
    }
    std::vector<std::unique_ptr<QEvent>> keys = std::move(held_);
    held_.clear();
    if (target == nullptr) {
        return;
    }
    for (const auto& key : keys) {
        QCoreApplication::sendEvent(target, key.get());
    }
}

bool PageKeysHeldWhileLoading::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::InputMethod) {
        return false;
    }
    const auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr ||
        (widget != &window_ && widget != &view_ && !view_.isAncestorOf(widget))) {
        return false; // keys for another control of the window, or a dialog
    }
    held_.emplace_back(event->clone());
    return true;
}

} // namespace kvd::ui
