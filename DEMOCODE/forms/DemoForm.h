#pragma once
// What the program's forms share: a dialog that opens centred on the screen (when asked), whose
// close box and Escape unload it unless a form says otherwise, and the caption most of them carry.
#include "platform/forms/Dialog.h"

#include <QString>

namespace vxdemo {

inline const QString kDemoCaption = QStringLiteral("Vexlane - Class Code Generator Demonstration");

// A fixed single border without maximise and minimise buttons; `closeBox` false drops the close box
// and the system menu as well.
Qt::WindowFlags FixedDialogFlags(bool closeBox = true);

class DemoForm : public vb::forms::Dialog {
    Q_OBJECT
public:
    DemoForm(bool centred, Qt::WindowFlags flags);

    // Loads the form; a load that fails (a control the library cannot make, say) is shown to the user
    // in a box, and the result is false.
    bool LoadReporting();

protected:
    void CancelHandler() override { Unload(); }
    void showEvent(QShowEvent* event) override;

private:
    bool centred_;
};

} // namespace vxdemo
