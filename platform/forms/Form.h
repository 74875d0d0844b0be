#pragma once
// What every form of the system shares, over any Qt window class (QDialog, QMainWindow, QWidget):
//  - an explicit load step: Load() runs Form_Load once, before the form is first shown, and every
//    public member that needs the form's controls calls it first, as the platform loads a form at
//    the first use of any member; Unload() runs Form_Unload and hides the form, which may load again;
//  - Form_Resize at every resize once loaded, and at once for a hidden form resized by SetSize;
//  - Refresh() repaints at once and processes no other events;
//  - sizes in twips and the platform's default font ("MS Sans Serif" 8.25);
//  - access keys that several controls share move on to the next of them at each press;
//  - a form shown without an owner is a window of its own (OwnerlessWindow.h).
#include "platform/forms/AccessKeys.h"
#include "platform/forms/Fonts.h"
#include "platform/forms/OwnerlessWindow.h"
#include "platform/forms/Twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QResizeEvent>

namespace vb::forms {

template <class Base> class Form : public Base {
public:
    explicit Form(QWidget* parent = nullptr, Qt::WindowFlags flags = {}) : Base(parent, flags) {
        this->setFont(ToQFont(vb::StdFont()));
        InstallAccessKeyCycling();
    }

    void Load() {
        if (loaded_)
            return;
        loaded_ = true;
        Form_Load();
    }
    bool IsLoaded() const { return loaded_; }

    // False when Form_Unload cancels.
    bool Unload() {
        if (!loaded_)
            return true;
        int16_t Cancel = 0;
        Form_Unload(Cancel);
        if (Cancel != 0)
            return false;
        loaded_ = false;
        Base::setVisible(false);
        return true;
    }

    void Refresh() { this->repaint(); }

    // The form's outer size in twips; a hidden form gets its Form_Resize at once.
    void SetSize(double widthTwips, double heightTwips) {
        this->resize(Twips::ToPixelsX(widthTwips), Twips::ToPixelsY(heightTwips));
        if (!this->isVisible()) {
            this->setAttribute(Qt::WA_PendingResizeEvent, false);
            QResizeEvent event(this->size(), this->size());
            QApplication::sendEvent(this, &event);
        }
    }
    double ScaleWidth() const { return Twips::FromPixelsX(this->width()); }
    double ScaleHeight() const { return Twips::FromPixelsY(this->height()); }

    void setVisible(bool visible) override {
        if (visible) {
            Load();
            StandAloneWithoutOwner(*this);
        }
        Base::setVisible(visible);
    }

protected:
    virtual void Form_Load() {}
    virtual void Form_Resize() {}
    virtual void Form_Unload(int16_t& Cancel) { (void)Cancel; }

    void resizeEvent(QResizeEvent* event) override {
        Base::resizeEvent(event);
        if (loaded_)
            Form_Resize();
    }

    void closeEvent(QCloseEvent* event) override {
        if (Unload())
            event->accept();
        else
            event->ignore();
    }

private:
    bool loaded_ = false;
};

} // namespace vb::forms
