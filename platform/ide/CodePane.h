/*
 * Window only records a caption and a visible flag, and Close just clears the flag. CodePane ties
 * a module to its window: it holds the module weakly, so a pane never keeps its module alive, and
 * CodeModule() returns null once the module is gone.
 */
#pragma once
// The code window of a module: the add-in only closes it after adding a module.
#include "platform/runtime/Object.h"

#include <QString>
#include <memory>

namespace VBIDE {

class CodeModule;

class Window : public vb::Object {
public:
    explicit Window(QString caption) : caption_(std::move(caption)) {}
    QString TypeName() const override { return QStringLiteral("Window"); }

    QString Caption() const { return caption_; }
    bool Visible() const { return visible_; }
    void setVisible(bool Visible) { visible_ = Visible; }
    // Close hides the window without discarding it, so setVisible(true) shows the same caption
    // again.
    void Close() { visible_ = false; }

private:
    QString caption_;
    bool visible_ = false;
};

class CodePane : public vb::Object {
public:
    CodePane(std::weak_ptr<VBIDE::CodeModule> module, std::shared_ptr<VBIDE::Window> window)
        : module_(std::move(module)), window_(std::move(window)) {}
    QString TypeName() const override { return QStringLiteral("CodePane"); }

    std::shared_ptr<VBIDE::CodeModule> CodeModule() const { return module_.lock(); }
    std::shared_ptr<VBIDE::Window> Window() const { return window_; }

private:
    std::weak_ptr<VBIDE::CodeModule> module_;
    std::shared_ptr<VBIDE::Window> window_;
};

} // namespace VBIDE
