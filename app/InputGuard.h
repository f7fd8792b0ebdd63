#pragma once

#include <QObject>
#include <functional>

class QWidget;

namespace MIRTAL {

// While it lives, the window takes no input: clicks, keys, the wheel, drops
// and shortcuts reach none of its controls, so none of its handlers runs.
// Esc pressed in the window and closing the window call `stop`; painting and
// the window system's other events pass as ever, and so does the wheel over a
// picture, whose steps wait for the end of the sweep.
class InputGuard : public QObject {
public:
    InputGuard(QWidget* window, std::function<void()> stop);

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    bool InWindow(const QObject* receiver) const;

    QWidget* window_;
    std::function<void()> stop_;
};

} // namespace MIRTAL
