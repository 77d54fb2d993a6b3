#include "ui/page_keys_held_while_loading.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace kvd::ui {

PageKeysHeldWhileLoading::PageKeysHeldWhileLoading(QWidget& window, QWidget& view)
    : window_(window), view_(view) {}

PageKeysHeldWhileLoading::~PageKeysHeldWhileLoading() {
    if (holding_) {
        QApplication::instance()->removeEventFilter(this);
    }
}

void PageKeysHeldWhileLoading::Hold() {
    if (!holding_) {
        holding_ = true;
        // On the application: the engine may replace the widget that has the focus while the
        // page loads.
        QApplication::instance()->installEventFilter(this);
    }
}

void PageKeysHeldWhileLoading::Release(QWidget* target) {
    if (holding_) {
        holding_ = false;
        QApplication::instance()->removeEventFilter(this);
    }
    std::vector<std::unique_ptr<QEvent>> keys = std::move(held_);
    held_.clear();
    if (target == nullptr) {
        return;
    }
    for (const auto& key : keys) {
        QApplication::sendEvent(target, key.get());
    }
}

bool PageKeysHeldWhileLoading::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::InputMethod) {
        return false;
    }
    const auto* widget = qobject_cast<QWidget*>(watched);
    const auto inView = [this](const QWidget* w) {
        return w != nullptr && (w == &view_ || view_.isAncestorOf(w));
    };
    // The window gets the keys when nothing has the focus, and those another control passed
    // on unused: only the first are the page's.
    const QWidget* focus = QApplication::focusWidget();
    if (!inView(widget) && !(widget == &window_ && (focus == nullptr || inView(focus)))) {
        return false; // keys for another control of the window, or a dialog
    }
    held_.emplace_back(event->clone());
    return true;
}

} // namespace kvd::ui
