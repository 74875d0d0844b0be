#include "DEMOCODE/forms/modStartUp.h"

#include "DEMOCODE/forms/FrmMainDemo.h"
#include "DEMOCODE/forms/ShowModal.h"
#include "DEMOCODE/modVexlane.h"

#include "addin/common/frmSplash.h"
#include "platform/runtime/Compare.h"
#include "platform/runtime/Machine.h"
#include "platform/runtime/MsgBox.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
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

namespace {

// The records of a bag whose load stopped before its settings, offered as the by-name bag the program
// writes: unchanged, sorted and unique, with the growth step the load left.
class ByNameRecords : public vb::Object, public vxdemo::IVXCopySource {
public:
    explicit ByNameRecords(const vxdemo::VXPropertyBag& bag) : bag_(bag) {}
    QString TypeName() const override { return bag_.TypeName(); }
    int32_t Count() const override { return bag_.Count(); }
    vb::Variant CopyItemValue(int32_t Index, int32_t ItemNumber) const override {
        if (Index >= 1)
            return bag_.CopyItemValue(Index, ItemNumber);
        switch (ItemNumber) {
        case 1:
            return vb::Variant(false);
        case 3:
        case 4:
            return vb::Variant(true);
        default:
            return bag_.CopyItemValue(Index, ItemNumber);
        }
    }

private:
    const vxdemo::VXPropertyBag& bag_;
};

bool IsRecordsStream(const vb::Variant& contents) {
    const auto words = vxdemo::modVexlane::wordsFromIntegerArray(contents);
    return words && words->size() >= 3 && (*words)[0] == -1 && (*words)[1] == -1;
}

// The order the by-name bag keeps: each name above the one before it, without regard to case.
bool NamesAscend(const vxdemo::VXPropertyBag& bag) {
    for (int32_t i = 2; i <= bag.Count(); ++i) {
        if (vb::StrComp(bag.Key(i - 1), bag.Key(i), vb::CompareMethod::Text) >= 0)
            return false;
    }
    return true;
}

// Renames the file to the first free name of PropBag.dat.damaged, PropBag.dat.damaged2, ...; the new
// name, or the reason it could not be moved.
bool SetAside(const QString& path, QString& result) {
    QFile file(path);
    for (int n = 1;; ++n) {
        const QString aside = path + QStringLiteral(".damaged") + (n > 1 ? QString::number(n) : QString());
        if (QFileInfo::exists(aside))
            continue;
        if (file.rename(aside)) {
            result = QFileInfo(aside).fileName();
            return true;
        }
        result = file.errorString();
        return false;
    }
}

void ReportSetAside(const QString& path) {
    QString result;
    const QString name = QFileInfo(path).fileName();
    const QString what = SetAside(path, result)
                             ? name + QStringLiteral(" is damaged and was set aside as ") + result + u'.'
                             : name + QStringLiteral(" is damaged and could not be set aside (") + result +
                                   QStringLiteral("); it will be replaced.");
    vb::MsgBox(what + QStringLiteral("\r\nThe forms start from their design settings."), vb::vbExclamation);
}

} // namespace

// The bag the program wrote keeps its names in order, and finds them by halving on that order: a
// name out of order, whole file or cut, hides the entries around it, and the form that misses its
// entry writes a second one. Such a file is set aside and a fresh bag started, so the damage is never
// written back. A bag that stopped before its settings came in as a list, in which no form finds its
// entry and every form's entry is dropped; its records in order are the bag the program wrote.
void LoadPropertyBagFile() {
    const QString path = PropertyBagFile();
    const vb::Variant contents = vxdemo::modVexlane::VXReadPropertyBagFromDisk(path);
    vxdemo::VXPropertyBag& bag = DemoPropertyBag();
    bag.Contents(contents);
    if (!IsRecordsStream(contents))
        return;
    if (!NamesAscend(bag)) {
        bag.Contents(vb::Variant());
        ReportSetAside(path);
        return;
    }
    if (bag.Sorted())
        return;
    vxdemo::VXPropertyBag loaded;
    loaded.Contents(contents);
    bag.CopyFrom(std::make_shared<ByNameRecords>(loaded));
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
