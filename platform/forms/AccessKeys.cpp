/*
 * Cycles an access key that several controls of one window share. An application-wide event filter
 * catches only the shortcut events Qt marks ambiguous and passes their window to CycleAccessKey.
 * That function walks the window's focus chain to number every widget and collect each target the
 * key reaches, then sorts the targets by that number. It picks the target after the focus, or
 * after the last press, and activates it. It records the press in a process-wide LastPress, so the
 * next press can move on from a menu or tab that took no focus.
 */
#include "platform/forms/AccessKeys.h"

#include "platform/forms/UserControl.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QShortcutEvent>
#include <QTabBar>

#include <algorithm>
#include <functional>
#include <vector>

namespace vb::forms {

namespace {

// A control the key reaches: where it stands in the tab order, and what the key does to it.
struct Target {
    // The widget whose focus-chain position orders this target. For a label it is the buddy's
    // focus target, so the label sorts where its buddy stands.
    QWidget* place;
    // What reaching the target does. A button only takes the focus and is never clicked.
    std::function<void()> activate;
};

// The last control a shared key reached, and where the focus was left; the next press moves on
// from it while the focus stays there.
struct LastPress {
    // Every pointer here is a QPointer, so a destroyed widget reads as null and simply fails the
    // match in nextTarget.
    QPointer<QWidget> window;
    QKeySequence key;
    QPointer<QWidget> place;
    // Position of the last target in the sorted list; -1 until the first press.
    int index = -1;
    QPointer<QWidget> focus;
};

LastPress& lastPress() {
    static LastPress last;
    return last;
}

bool hasKey(const QString& caption, const QKeySequence& key) {
    return !caption.isEmpty() && QKeySequence::mnemonic(caption) == key;
}

bool usable(const QWidget* widget, const QWidget* window) {
    return widget && widget->isEnabled() && widget->isVisibleTo(window);
}

QWidget* focusTarget(QWidget* widget) {
    // Follows the whole proxy chain, because the widget that actually holds the focus is the one
    // at its end.
    while (widget->focusProxy())
        widget = widget->focusProxy();
    return widget;
}

// The first control inside a frame that takes the focus by Tab, as the frame's access key reaches.
QWidget* firstInside(QWidget* frame) {
    // Walks the focus chain from the frame round to itself. A widget outside the frame is skipped
    // rather than ending the walk, since the chain need not keep a frame's children together.
    for (QWidget* w = frame->nextInFocusChain(); w != frame; w = w->nextInFocusChain()) {
        if (!frame->isAncestorOf(w))
            continue;
        if ((w->focusPolicy() & Qt::TabFocus) && usable(w, frame->window()))
            return w;
    }
    return nullptr;
}

void focus(QWidget* widget) {
    widget->setFocus(Qt::ShortcutFocusReason);
}

void addTargetsOf(QWidget* w, QWidget* window, const QKeySequence& key, std::vector<Target>& targets) {
    if (auto* label = qobject_cast<QLabel*>(w)) {
        QWidget* buddy = label->buddy();
        if (buddy && hasKey(label->text(), key) && usable(buddy, window) &&
            buddy->focusPolicy() != Qt::NoFocus)
            targets.push_back({focusTarget(buddy), [buddy] { focus(buddy); }});
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        if (hasKey(button->text(), key))
            targets.push_back({button, [button] { focus(button); }});
    } else if (auto* frame = qobject_cast<QGroupBox*>(w)) {
        if (QWidget* inside = firstInside(frame); inside && hasKey(frame->title(), key))
            targets.push_back({frame, [inside] { focus(inside); }});
    } else if (auto* tabs = qobject_cast<QTabBar*>(w)) {
        // Each tab with the key becomes its own target, and all of them share the tab bar's
        // position. A press on a bar with two such tabs therefore moves between them.
        for (int i = 0; i < tabs->count(); ++i) {
            if (tabs->isTabEnabled(i) && hasKey(tabs->tabText(i), key))
                targets.push_back({tabs, [tabs, i] { tabs->setCurrentIndex(i); }});
        }
    } else if (auto* menus = qobject_cast<QMenuBar*>(w)) {
        for (QAction* action : menus->actions()) {
            if (action->isVisible() && action->isEnabled() && hasKey(action->text(), key))
                targets.push_back({menus, [menus, action] { menus->setActiveAction(action); }});
        }
    } else if (auto* control = qobject_cast<UserControl*>(w)) {
        // A letter matches as Alt plus its upper-case form. The break keeps one target per control
        // even when two of its letters give the same key.
        for (QChar letter : control->AccessKeys()) {
            if (QKeySequence(Qt::ALT | Qt::Key(letter.toUpper().unicode())) == key) {
                targets.push_back({focusTarget(control), [control] { focus(control); }});
                break;
            }
        }
    }
}

// Every control of the window the key reaches, in tab order; order gives each widget's position.
std::vector<Target> targetsOf(QWidget* window, const QKeySequence& key, QHash<QWidget*, int>& order) {
    std::vector<Target> targets;
    QWidget* w = window;
    do {
        // Widgets of nested top-level windows share the chain but are neither numbered nor
        // searched.
        if (w->window() == window) {
            // Every widget of the window is numbered, usable or not, so the focus can be placed in
            // the order even when it sits on a widget that is no target.
            order.insert(w, int(order.size()));
            if (w != window && usable(w, window))
                addTargetsOf(w, window, key, targets);
        }
        w = w->nextInFocusChain();
    } while (w && w != window);
    // The sort is stable, so targets sharing a place (tabs, menu titles) keep the order they were
    // added in. A place missing from the chain gets -1 and sorts first.
    std::stable_sort(targets.begin(), targets.end(), [&order](const Target& a, const Target& b) {
        return order.value(a.place, -1) < order.value(b.place, -1);
    });
    return targets;
}

// The target after the focus in tab order; after the control last reached while the focus stayed.
size_t nextTarget(const std::vector<Target>& targets, const QHash<QWidget*, int>& order, QWidget* window,
                  const QKeySequence& key) {
    QWidget* focused = window->focusWidget();
    const LastPress& last = lastPress();
    // Continues from the last press only when the same key is pressed in the same window, the
    // focus has not moved since, and the stored index still names the same place.
    if (last.window == window && last.key == key && last.focus == focused && last.index >= 0 &&
        size_t(last.index) < targets.size() && targets[size_t(last.index)].place == last.place)
        return (size_t(last.index) + 1) % targets.size();
    // Otherwise the first target past the focus is taken. With targets at chain positions 3, 7 and
    // 12 and the focus at 7, the result is index 2. With the focus at 12 none lies past it, and
    // the result wraps to 0.
    const int from = focused ? order.value(focused, -1) : -1;
    for (size_t i = 0; i < targets.size(); ++i) {
        if (order.value(targets[i].place, -1) > from)
            return i;
    }
    return 0;
}

class AccessKeyFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Shortcut)
            return false;
        const auto* shortcut = static_cast<QShortcutEvent*>(event);
        // Unambiguous shortcuts go on to Qt's own handling.
        if (!shortcut->isAmbiguous())
            return false;
        QObject* owner = watched;
        // The watched object may not be a widget (a QAction, say); its nearest widget ancestor
        // supplies the window.
        while (owner && !owner->isWidgetType())
            owner = owner->parent();
        if (!owner)
            return false;
        return CycleAccessKey(static_cast<QWidget*>(owner)->window(), shortcut->key());
    }
};

} // namespace

void InstallAccessKeyCycling() {
    static QPointer<AccessKeyFilter> filter;
    // The QPointer resets when the filter is destroyed with qApp, so a later application gets a
    // fresh filter. Without qApp there is nothing to install it on.
    if (filter || !qApp)
        return;
    filter = new AccessKeyFilter(qApp);
    qApp->installEventFilter(filter);
}

bool CycleAccessKey(QWidget* window, const QKeySequence& key) {
    if (!window)
        return false;
    QHash<QWidget*, int> order;
    const std::vector<Target> targets = targetsOf(window, key, order);
    if (targets.empty())
        return false;
    const size_t next = nextTarget(targets, order, window, key);
    targets[next].activate();
    // Recorded after activate, so the focus that activation left behind is what the next press
    // compares against.
    lastPress() = {window, key, targets[next].place, int(next), window->focusWidget()};
    return true;
}

} // namespace vb::forms
