/*
 * Implements buttons on command bars and the click events that add-ins attach to them. A bar owns
 * its controls in controls_. Each control holds its bar weakly and tells it through notifyChanged
 * about every caption change, addition or deletion. Events::CommandBarEvents registers an event
 * source on a control, and Execute calls the click handler of every source that is still alive.
 * Item lookups count from 1.
 */
#include "platform/ide/CommandBars.h"

#include "platform/ide/Errors.h"

#include <algorithm>

namespace VBIDE {

CommandBarControl::CommandBarControl(std::weak_ptr<CommandBar> parent, ControlType type)
    : parent_(std::move(parent)), type_(type) {}

void CommandBarControl::setCaption(const QString& Caption) {
    if (deleted_)
        Raise(ErrInvalidCall, QStringLiteral("the command bar control was deleted"));
    caption_ = Caption;
    if (auto bar = parent_.lock())
        bar->notifyChanged();
}

void CommandBarControl::Delete() {
    if (deleted_)
        Raise(ErrInvalidCall, QStringLiteral("the command bar control was deleted already"));
    // The flag is set first so that a second Delete, or a later setCaption, raises. Clearing
    // sources_ means no handler runs for this control again.
    deleted_ = true;
    sources_.clear();
    if (auto bar = parent_.lock()) {
        auto& controls = bar->controls_;
        controls.erase(std::remove(controls.begin(), controls.end(), shared_from_this()), controls.end());
        bar->notifyChanged();
    }
}

bool CommandBarControl::Execute() {
    bool handled = false;
    bool cancelDefault = false;
    if (deleted_)
        return false;
    // Keeps the control alive for the whole walk, even if a handler deletes it and the bar lets go
    // of it.
    const auto self = shared_from_this();
    // A handler may ask for further sources or delete the control: walk a copy.
    const auto sources = sources_;
    for (const auto& weak : sources) {
        const auto source = weak.lock();
        if (source && source->click_)
            source->click_(self, handled, cancelDefault);
    }
    // Entries whose event object was released are pruned here. A source registered by a handler
    // during this walk runs only from the next Execute.
    sources_.erase(
        std::remove_if(sources_.begin(), sources_.end(), [](const auto& w) { return w.expired(); }),
        sources_.end());
    // Only cancelDefault reaches the caller; handled is not returned.
    return cancelDefault;
}

int32_t CommandBarControls::Count() const {
    const auto bar = parent_.lock();
    // Reads 0 instead of raising once the bar no longer exists.
    return bar ? static_cast<int32_t>(bar->controls_.size()) : 0;
}

std::shared_ptr<CommandBarControl> CommandBarControls::Item(int32_t Index) const {
    const auto bar = parent_.lock();
    if (!bar || Index < 1 || Index > static_cast<int32_t>(bar->controls_.size()))
        Raise(ErrSubscriptOutOfRange, QStringLiteral("there is no control %1 on the command bar").arg(Index));
    // Index 1 is controls_[0].
    return bar->controls_[Index - 1];
}

std::shared_ptr<CommandBarControl> CommandBarControls::Add(ControlType Type) {
    const auto bar = parent_.lock();
    if (!bar)
        Raise(ErrObjectNotSet, QStringLiteral("the command bar no longer exists"));
    if (Type != ControlType::Button)
        Raise(ErrInvalidCall, QStringLiteral("only button controls (type 1) can be added"));
    auto control = std::make_shared<CommandBarControl>(bar, Type);
    bar->controls_.push_back(control);
    bar->notifyChanged();
    return control;
}

std::shared_ptr<CommandBarControls> CommandBar::Controls() {
    // Each call makes a new collection object, but every one of them views the same controls_
    // list.
    return std::make_shared<CommandBarControls>(weak_from_this());
}

std::shared_ptr<CommandBar> CommandBars::Item(int32_t Index) const {
    if (Index < 1 || Index > Count())
        Raise(ErrSubscriptOutOfRange, QStringLiteral("there is no command bar %1").arg(Index));
    return bars_[Index - 1];
}

std::shared_ptr<CommandBar> CommandBars::Item(const QString& Name) const {
    // Names match in any case, and the first match wins. Add does not refuse duplicate names, so a
    // later bar with the same name is never found here.
    for (const auto& bar : bars_)
        if (bar->Name().compare(Name, Qt::CaseInsensitive) == 0)
            return bar;
    Raise(ErrInvalidCall, QStringLiteral("there is no command bar named \"%1\"").arg(Name));
}

std::shared_ptr<CommandBar> CommandBars::Add(const QString& Name) {
    auto bar = std::make_shared<CommandBar>(Name);
    bars_.push_back(bar);
    return bar;
}

std::shared_ptr<CommandBarEvents>
Events::CommandBarEvents(const std::shared_ptr<CommandBarControl>& CommandBarControl) {
    if (!CommandBarControl)
        Raise(ErrObjectNotSet, QStringLiteral("no command bar control was given"));
    auto source = std::make_shared<VBIDE::CommandBarEvents>(CommandBarControl);
    // sources_ holds the source weakly, so the caller must keep the returned object. Once it is
    // released, its click handler stops running and the next Execute prunes its entry.
    CommandBarControl->sources_.push_back(source);
    return source;
}

} // namespace VBIDE
