#include "DEMOCODE/forms/modStartUp.h"

#include "DEMOCODE/forms/FrmMainDemo.h"
#include "DEMOCODE/forms/ShowModal.h"
#include "DEMOCODE/modVexlane.h"

#include "addin/common/frmSplash.h"
#include "platform/runtime/Machine.h"
#include "platform/runtime/MsgBox.h"

#include <QCoreApplication>
#include <QDir>
#include <memory>

namespace modStartUp {

int32_t DemoFormCount = 0;

vxdemo::VXPropertyBag& DemoPropertyBag() {
    static const auto bag = std::make_unique<vxdemo::VXPropertyBag>();
    return *bag;
}

QString PropertyBagFile() {
    const QString fileName = QStringLiteral("PropBag.dat");
    if (qEnvironmentVariableIsSet("VX_MACHINE"))
        return vb::Machine::Path(fileName);
    return QDir(QCoreApplication::applicationDirPath()).filePath(fileName);
}

// A file that could not be written keeps what it held, and the user learns that the settings were
// not saved.
void SavePropertyBagFile() {
    QString error;
    if (!vxdemo::modVexlane::writePropertyBagToDisk(PropertyBagFile(), DemoPropertyBag().Contents(), &error))
        vb::MsgBox(QStringLiteral("The settings of the forms could not be saved.\n\n%1").arg(error),
                   vb::vbCritical);
}

void LoadPropertyBagFile() {
    DemoPropertyBag().Contents(vxdemo::modVexlane::VXReadPropertyBagFromDisk(PropertyBagFile()));
}

void Main() {
    FrmMainDemo menu;
    if (!menu.LoadReporting())
        return;
    {
        frmSplash splash;
        splash.CloseVisible(true);
        vxdemo::ShowModal(splash, &menu);
    }
    vxdemo::ShowModal(menu, nullptr);
}

} // namespace modStartUp
