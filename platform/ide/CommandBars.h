#pragma once
// The environment's command bars: bars by name, their controls, and the event sources that tell an
// add-in when one of its controls is clicked.
#include "platform/ide/Enums.h"
#include "platform/runtime/Object.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace VBIDE {

class CommandBar;
class CommandBarControls;
class CommandBarEvents;

class CommandBarControl : public vb::Object, public std::enable_shared_from_this<CommandBarControl> {
public:
    CommandBarControl(std::weak_ptr<CommandBar> parent, ControlType type);
    QString TypeName() const override { return QStringLiteral("CommandBarControl"); }

    QString Caption() const { return caption_; }
    void setCaption(const QString& Caption);
    ControlType Type() const { return type_; }
    std::shared_ptr<CommandBar> Parent() const { return parent_.lock(); }
    // Removes the control from its bar; a deleted control raises no more events.
    void Delete();
    bool Deleted() const { return deleted_; }

    // What the environment does when the user clicks the control: every event source the control
    // still has raises Click, in the order they were asked for. Returns CancelDefault as they leave it.
    bool Execute();

private:
    friend class Events;
    std::weak_ptr<CommandBar> parent_;
    ControlType type_;
    QString caption_;
    bool deleted_ = false;
    std::vector<std::weak_ptr<CommandBarEvents>> sources_;
};

class CommandBarControls : public vb::Object {
public:
    explicit CommandBarControls(std::weak_ptr<CommandBar> parent) : parent_(std::move(parent)) {}
    QString TypeName() const override { return QStringLiteral("CommandBarControls"); }

    int32_t Count() const;
    std::shared_ptr<CommandBarControl> Item(int32_t Index) const;
    // Adds a button (type 1) at the end of the bar.
    std::shared_ptr<CommandBarControl> Add(ControlType Type = ControlType::Button);

private:
    std::weak_ptr<CommandBar> parent_;
};

class CommandBar : public vb::Object, public std::enable_shared_from_this<CommandBar> {
public:
    explicit CommandBar(QString name) : name_(std::move(name)) {}
    QString TypeName() const override { return QStringLiteral("CommandBar"); }

    QString Name() const { return name_; }
    std::shared_ptr<CommandBarControls> Controls();

    // For the host's menus: called after a control was added, deleted or given a new caption.
    void setChangedHandler(std::function<void()> handler) { changed_ = std::move(handler); }

private:
    friend class CommandBarControls;
    friend class CommandBarControl;
    void notifyChanged() const {
        if (changed_)
            changed_();
    }

    QString name_;
    std::vector<std::shared_ptr<CommandBarControl>> controls_;
    std::function<void()> changed_;
};

class CommandBars : public vb::Object {
public:
    QString TypeName() const override { return QStringLiteral("CommandBars"); }

    int32_t Count() const { return static_cast<int32_t>(bars_.size()); }
    std::shared_ptr<CommandBar> Item(int32_t Index) const;
    // The bar of that name (ignoring case); an error when there is none.
    std::shared_ptr<CommandBar> Item(const QString& Name) const;
    std::shared_ptr<CommandBar> Add(const QString& Name);

private:
    std::vector<std::shared_ptr<CommandBar>> bars_;
};

// An event source for one control: raises Click whenever the control is clicked, for as long as the
// add-in holds it.
class CommandBarEvents : public vb::Object {
public:
    using ClickHandler = std::function<void(const std::shared_ptr<CommandBarControl>& CommandBarControl,
                                            bool& handled, bool& CancelDefault)>;

    explicit CommandBarEvents(std::weak_ptr<CommandBarControl> control) : control_(std::move(control)) {}
    QString TypeName() const override { return QStringLiteral("CommandBarEvents"); }

    void setClickHandler(ClickHandler handler) { click_ = std::move(handler); }

private:
    friend class CommandBarControl;
    std::weak_ptr<CommandBarControl> control_;
    ClickHandler click_;
};

class Events : public vb::Object {
public:
    QString TypeName() const override { return QStringLiteral("Events"); }
    // A new event source for the control.
    std::shared_ptr<VBIDE::CommandBarEvents>
    CommandBarEvents(const std::shared_ptr<CommandBarControl>& CommandBarControl);
};

} // namespace VBIDE
