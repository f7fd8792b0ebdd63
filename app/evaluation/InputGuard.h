#pragma once

#include <QObject>
#include <functional>

class QWidget;

namespace MIRTAL {

// While it lives, the window takes no input: clicks, keys, the wheel, drops
// and shortcuts reach none of its controls, so none of its handlers runs,
// except the input events that the window's rule lets pass. Esc pressed in
// the window and closing the window call `stop`; painting and the window
// system's other events pass as ever.
class InputGuard : public QObject {
    Q_OBJECT

public:
    // Whether an input event for one of the window's controls passes.
    using Rule = std::function<bool(const QObject* receiver, const QEvent* event)>;

    InputGuard(QWidget* window, Rule passes, std::function<void()> stop);

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    bool InWindow(const QObject* receiver) const;

    QWidget* window_;
    Rule passes_;
    std::function<void()> stop_;
};

} // namespace MIRTAL
