#include "DEMOCODE/forms/modStartUp.h"

#include "DEMOCODE/forms/FrmMainDemo.h"
#include "DEMOCODE/forms/ShowModal.h"
#include "DEMOCODE/modVexlane.h"

#include "addin/common/frmSplash.h"
#include "platform/runtime/Machine.h"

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

void SavePropertyBagFile() {
    vxdemo::modVexlane::VXWritePropertyBagToDisk(PropertyBagFile(), DemoPropertyBag().Contents());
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
