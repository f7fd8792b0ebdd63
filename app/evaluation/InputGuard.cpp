/*
 * Filters events for the whole application and holds back the user input meant for one window.
 * eventFilter looks the event type up in a table, walks the receiver's parents to see whether it
 * belongs to the window, and then asks the rule. What is left goes no further and is marked
 * accepted or not, as the table says.
 */
#include "InputGuard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <algorithm>
#include <array>

namespace MIRTAL {

namespace {

// Taken events count as handled and go no further; a refused drop leaves the
// source with what it offered.
enum class Treatment { Taken, Refused };

struct InputEvent {
    QEvent::Type type;
    Treatment treatment;
};

constexpr std::array INPUT_EVENTS{
    InputEvent{QEvent::MouseButtonPress, Treatment::Taken},
    InputEvent{QEvent::MouseButtonRelease, Treatment::Taken},
    InputEvent{QEvent::MouseButtonDblClick, Treatment::Taken},
    InputEvent{QEvent::MouseMove, Treatment::Taken},
    InputEvent{QEvent::Wheel, Treatment::Taken},
    InputEvent{QEvent::ContextMenu, Treatment::Taken},
    InputEvent{QEvent::KeyPress, Treatment::Taken},
    InputEvent{QEvent::KeyRelease, Treatment::Taken},
    InputEvent{QEvent::InputMethod, Treatment::Taken},
    InputEvent{QEvent::Shortcut, Treatment::Taken},
    InputEvent{QEvent::TouchBegin, Treatment::Taken},
    InputEvent{QEvent::TouchUpdate, Treatment::Taken},
    InputEvent{QEvent::TouchEnd, Treatment::Taken},
    InputEvent{QEvent::TabletPress, Treatment::Taken},
    InputEvent{QEvent::TabletMove, Treatment::Taken},
    InputEvent{QEvent::TabletRelease, Treatment::Taken},
    InputEvent{QEvent::Gesture, Treatment::Taken},
    InputEvent{QEvent::NativeGesture, Treatment::Taken},
    InputEvent{QEvent::DragEnter, Treatment::Refused},
    InputEvent{QEvent::DragMove, Treatment::Refused},
    InputEvent{QEvent::Drop, Treatment::Refused},
    // Taking it claims the key, which keeps every shortcut from firing.
    InputEvent{QEvent::ShortcutOverride, Treatment::Taken},
};

// Gives a pointer into the table, or null for a type not listed, such as QEvent::Paint, which the
// filter then lets through.
const InputEvent* FindInput(QEvent::Type type) {
    const auto* found =
        std::find_if(INPUT_EVENTS.begin(), INPUT_EVENTS.end(),
                     [type](const InputEvent& input) { return input.type == type; });
    return found == INPUT_EVENTS.end() ? nullptr : found;
}

bool IsEsc(const QEvent* event) {
    // The type is tested first, since the cast is valid only for a key event.
    return event->type() == QEvent::KeyPress &&
           static_cast<const QKeyEvent*>(event)->key() == Qt::Key_Escape;
}

} // namespace

InputGuard::InputGuard(QWidget* window, Rule passes, std::function<void()> stop)
    : window_(window), passes_(std::move(passes)), stop_(std::move(stop)) {
    // Installed on the application, so the filter sees an event before its receiver does; the
    // application object must already exist.
    QCoreApplication::instance()->installEventFilter(this);
}

// Popups and shortcuts of the window's controls count as the window's own.
bool InputGuard::InWindow(const QObject* receiver) const {
    for (const QObject* object = receiver; object; object = object->parent()) {
        if (object == window_)
            return true;
    }
    return false;
}

bool InputGuard::eventFilter(QObject* receiver, QEvent* event) {
    // Closing calls stop_ but is not held back: returning false still delivers the event to the
    // window.
    if (event->type() == QEvent::Close && receiver == window_) {
        stop_();
        return false;
    }
    const InputEvent* input = FindInput(event->type());
    if (!input || !InWindow(receiver))
        return false;
    // With an empty rule nothing passes; an Esc that the rule lets pass does not call stop_.
    if (passes_ && passes_(receiver, event))
        return false;
    // Qt sends a ShortcutOverride before the KeyPress of the same key; only the KeyPress calls
    // stop_.
    if (IsEsc(event))
        stop_();
    event->setAccepted(input->treatment == Treatment::Taken);
    return true;
}

} // namespace MIRTAL
