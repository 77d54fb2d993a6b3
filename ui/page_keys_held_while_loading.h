#pragma once
// Keys typed into the editor while a new page loads (Open, an import, New): the page that
// would get them is on its way out and the new one cannot take them yet. They are held back
// and given to the new page once it has loaded, in the order typed, so none is lost.

#include <QObject>

#include <memory>
#include <vector>

class QEvent;
class QWidget;

namespace kvd::ui {

class PageKeysHeldWhileLoading : public QObject {
public:
    // view: the browser control; keys for it, its children or window (no focus elsewhere) are
    // held.
    PageKeysHeldWhileLoading(QWidget& window, QWidget& view);
    ~PageKeysHeldWhileLoading() override;

    // Holds keys from now on, keeping any held before.
    void Hold();
    // Stops holding and gives every key held to target, in order.
    void Release(QWidget* target);

    bool HasHeldKeys() const { return !held_.empty(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& window_;
    QWidget& view_;
    bool holding_ = false;
    std::vector<std::unique_ptr<QEvent>> held_;
};

} // namespace kvd::ui
