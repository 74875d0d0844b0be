// The types a project declares besides its classes: the enums and record types of its modules. With
// the classes of the model they let a type be known by its whole name, so that a class whose name
// holds a type word (CWebStringBase, LongHash) is still an object.
#include "addin/model/design/VXComponents.h"

#include "addin/model/design/VXComponent.h"
#include "platform/ide/VBIDE.h"

#include <QRegularExpression>

using modVexlaneMain::TypeCode;

namespace {

// "Enum Name" or "Type Name" at the start of a statement, with or without a scope word.
const QRegularExpression
    kTypeBlock(QStringLiteral(R"(^\s*(?:(?:Public|Private|Global|Friend)\s+)?(Enum|Type)\s+([^\s'(]+))"),
               QRegularExpression::CaseInsensitiveOption);

} // namespace

// The add-in's own classes declare nothing but the private record types of their lists, and they
// change with every update; the other modules are read.
std::vector<std::shared_ptr<VBIDE::VBComponent>> VXComponents::TypeModules(const VBIDE::VBProject& oProject) {
    std::vector<std::shared_ptr<VBIDE::VBComponent>> modules;
    for (const auto& module : oProject.VBComponents()->items()) {
        std::shared_ptr<VXComponent> component;
        if (module->Type() == VBIDE::ComponentType::ClassModule &&
            ItemFn(vb::Variant(module->Name()), component) && IsVexlaneMade(component->IsVexlane()))
            continue;
        modules.push_back(module);
    }
    return modules;
}

void VXComponents::ForgetDeclaredTypes() {
    mDeclaredTypesChecked = false;
}

// Types are declared only in the declarations sections, so their text, whole, tells whether the
// types may have changed since: a line edited in place changes neither a module's name nor its length.
void VXComponents::ReadDeclaredTypes(const VBIDE::VBProject& oProject) {
    QStringList sections;
    for (const auto& module : TypeModules(oProject)) {
        const auto code = module->CodeModule();
        const int32_t count = code->CountOfDeclarationLines();
        sections << module->Name() << (count > 0 ? code->Lines(1, count) : QString());
    }
    mDeclaredTypesChecked = true;
    if (mDeclaredTypes && sections == mDeclaredTypesSections)
        return;
    mDeclaredTypes.emplace();
    mDeclaredTypesSections = std::move(sections);
    for (qsizetype i = 1; i < mDeclaredTypesSections.size(); i += 2) {
        for (const QString& line : mDeclaredTypesSections[i].split(QStringLiteral("\r\n"))) {
            const auto match = kTypeBlock.match(line);
            if (!match.hasMatch())
                continue;
            const bool isEnum = match.captured(1).compare(QLatin1String("Enum"), Qt::CaseInsensitive) == 0;
            mDeclaredTypes->insert(match.captured(2).toLower(),
                                   isEnum ? TypeCode::Long : TypeCode::ProjectRecord);
        }
    }
}

std::optional<TypeCode> VXComponents::ProjectTypeCode(const QString& sName) {
    if (Exists(sName))
        return TypeCode::Object;
    if (!mDeclaredTypesChecked) {
        const auto project = mVBProjectPtr.lock();
        if (!project)
            return std::nullopt;
        ReadDeclaredTypes(*project);
    }
    const auto declared = mDeclaredTypes->constFind(sName.toLower());
    if (declared == mDeclaredTypes->constEnd())
        return std::nullopt;
    return *declared;
}
