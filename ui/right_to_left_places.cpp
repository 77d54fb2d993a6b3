/*
 * Flips the child widgets of the given containers horizontally, once, for a right-to-left window.
 * An event filter on the window waits for its first Show event, mirrors the direct children of
 * each container, then retires itself.
 */
#include "ui/right_to_left_places.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace kvd::ui {
namespace {

void MirrorChildren(QWidget& container) {
    for (QWidget* child : container.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // A child that is a window of its own has its geometry in screen coordinates, not in the
        // container's.
        if (!child->isWindow()) {
            child->setGeometry(MirroredPlace(child->geometry(), container.width()));
        }
    }
}

// Waits for the window's first show: its children, tab pages too, are laid out by then.
class MirrorOnFirstShow : public QObject {
public:
    MirrorOnFirstShow(QWidget& window, const QList<QWidget*>& containers)
        : QObject(&window), window_(&window) {
        for (QWidget* container : containers) {
            containers_ << container;
        }
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::Show) {
            // The filter goes first, since mirroring a second time would put every control back
            // where it started.
            window_->removeEventFilter(this);
            for (const QPointer<QWidget>& container : containers_) {
                // The QPointer has become null if the container was deleted before the show.
                if (container != nullptr) {
                    MirrorChildren(*container);
                }
            }
            deleteLater();
        }
        return false;
    }

private:
    QWidget* window_;
    QList<QPointer<QWidget>> containers_;
};

} // namespace

QRect MirroredPlace(const QRect& place, int parentWidth) {
    // In a parent 400 wide, a control at left 10 with width 100 moves to 400 - 110 = 290. The sum
    // is used because QRect::right() is one less than left plus width.
    return QRect(parentWidth - (place.left() + place.width()), place.top(), place.width(),
                 place.height());
}

void MirrorTwipsPlacesWhenShown(QWidget& window, const QList<QWidget*>& containers) {
    if (window.layoutDirection() == Qt::RightToLeft) {
        // The window is the parent and owns the object, so it is freed even if the window is never
        // shown.
        new MirrorOnFirstShow(window, containers);
    }
}

} // namespace kvd::ui
