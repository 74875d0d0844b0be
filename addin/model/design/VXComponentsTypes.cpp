// The types a project declares besides its classes: the enums and record types of its modules. With
// the classes of the model they let a type be known by its whole name, so that a class whose name
// holds a type word (CWebStringBase, LongHash) is still an object.
#include "addin/model/design/VXComponents.h"

#include "addin/model/design/VXComponent.h"
#include "addin/model/design/VXTypeFit.h"
#include "platform/ide/VBIDE.h"

#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <bit>

using modVexlaneMain::TypeCode;

namespace {

// "Enum Name" or "Type Name" at the start of a statement, with or without a scope word.
const QRegularExpression
    kTypeBlock(QStringLiteral(R"(^\s*(?:(?:Public|Private|Global|Friend)\s+)?(Enum|Type)\s+([^\s'(]+))"),
               QRegularExpression::CaseInsensitiveOption);

bool IsAscii(QStringView text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

char16_t AsciiLower(QChar c) {
    const char16_t unit = c.unicode();
    return unit >= u'A' && unit <= u'Z' ? char16_t(unit + (u'a' - u'A')) : unit;
}

// The lower-case form of a short ASCII name is made on the stack: the lookups ask for one name after
// another, and most never hold a letter outside ASCII.
template <class Set> bool HoldsLowerCase(const Set& set, const QString& sName) {
    std::array<char16_t, 64> lower{};
    if (sName.size() > qsizetype(lower.size()) || !IsAscii(sName))
        return set.contains(sName.toLower());
    std::transform(sName.begin(), sName.end(), lower.begin(), AsciiLower);
    return set.contains(QString::fromRawData(reinterpret_cast<const QChar*>(lower.data()), sName.size()));
}

// Two ASCII names alike without regard to case, as the model's text comparison finds them.
bool SameAsciiName(QStringView a, QStringView b) {
    return a == b || (a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](QChar x, QChar y) {
                          return AsciiLower(x) == AsciiLower(y);
                      }));
}

bool IsAsciiSpace(QChar c) {
    return c == QLatin1Char(' ') || (c.unicode() >= 0x09 && c.unicode() <= 0x0D);
}

// Whether kTypeBlock may match the line: its first word, or the word after a first word that starts
// like a scope word, starts like Enum or Type. Most lines of a declarations section are told apart by
// their first letters; a character outside ASCII leaves it to the expression.
bool MayOpenTypeBlock(QStringView line) {
    qsizetype at = 0;
    const auto skipSpace = [&] {
        while (at < line.size() && IsAsciiSpace(line[at]))
            ++at;
    };
    skipSpace();
    for (int word = 0; word < 2 && at < line.size(); ++word) {
        const char16_t c = line[at].unicode();
        if (c >= 0x80)
            return true;
        const auto lower = char16_t(c | 0x20);
        if (lower == u'e' || lower == u't')
            return true;
        if (word == 1 || (lower != u'p' && lower != u'g' && lower != u'f'))
            return false;
        while (at < line.size() && line[at].unicode() < 0x80 && line[at].isLetter())
            ++at;
        if (at < line.size() && line[at].unicode() >= 0x80)
            return true;
        skipSpace();
    }
    return false;
}

} // namespace

// The add-in's own classes declare nothing but the private record types of their lists, and they
// change with every update; the other modules are read. The model reads and writes its classes in the
// order the project holds them, so a class module is most often the model's next class, told by its
// name as written; the names are gathered for a search only when a module comes out of that order.
std::vector<std::shared_ptr<VBIDE::VBComponent>> VXComponents::TypeModules(const VBIDE::VBProject& oProject) {
    std::optional<std::optional<AsciiNames>> made;
    int32_t next = 1;
    std::vector<std::shared_ptr<VBIDE::VBComponent>> modules;
    for (const auto& module : oProject.VBComponents()->items()) {
        if (module->Type() != VBIDE::ComponentType::ClassModule) {
            modules.push_back(module);
            continue;
        }
        const QString name = module->Name();
        bool own = false;
        if (next <= mCount && RecordAt(next).Key == name) {
            const std::shared_ptr<VXComponent>& component = RecordAt(next++).Item;
            own = component && IsVexlaneMade(component->IsVexlane());
        } else {
            if (!made)
                made.emplace(VexlaneMadeNames());
            own = IsVexlaneMadeClass(name, *made);
        }
        if (!own)
            modules.push_back(module);
    }
    return modules;
}

// The names of the add-in's own classes, which a module's name finds without a search of the model
// for each module; none where a name outside ASCII or a comparison that minds case would find other
// names than ASCII letters compared without regard to case.
std::optional<VXComponents::AsciiNames> VXComponents::VexlaneMadeNames() const {
    if (Mode() != vb::CompareMethod::Text)
        return std::nullopt;
    AsciiNames names{size_t(mCount)};
    for (int32_t i = 1; i <= mCount; ++i) {
        const VXComponentsRecord& record = RecordAt(i);
        if (!IsAscii(record.Key))
            return std::nullopt;
        if (record.Item && IsVexlaneMade(record.Item->IsVexlane()))
            names.insert(record.Key);
    }
    return names;
}

bool VXComponents::IsVexlaneMadeClass(const QString& sName, const std::optional<AsciiNames>& made) {
    if (made && IsAscii(sName))
        return made->contains(sName);
    std::shared_ptr<VXComponent> component;
    return ItemFn(vb::Variant(sName), component) && IsVexlaneMade(component->IsVexlane());
}

VXComponents::AsciiNames::AsciiNames(size_t nCount) : mSlots(std::bit_ceil(std::max<size_t>(16, 2 * nCount))) {}

void VXComponents::AsciiNames::insert(const QString& sName) {
    const QString*& slot = mSlots[slotOf(sName)];
    if (!slot)
        slot = &sName;
}

bool VXComponents::AsciiNames::contains(QStringView sName) const {
    return mSlots[slotOf(sName)] != nullptr;
}

// The slot that holds the name, or the empty one where it would go.
size_t VXComponents::AsciiNames::slotOf(QStringView sName) const {
    size_t hash = 14695981039346656037ULL;
    for (const QChar c : sName)
        hash = (hash ^ AsciiLower(c)) * 1099511628211ULL;
    const size_t mask = mSlots.size() - 1;
    for (size_t at = hash & mask;; at = (at + 1) & mask) {
        if (!mSlots[at] || SameAsciiName(*mSlots[at], sName))
            return at;
    }
}

// The project's change count tells whether anything may have changed since the types were read:
// outside a write of the model's own module it must not have moved at all, inside one only since the
// write began.
bool VXComponents::DeclaredTypesHold(const VBIDE::VBProject& oProject) const {
    if (!mDeclaredTypes || mDeclaredTypes->project.lock().get() != &oProject)
        return false;
    return mOwnWriteFrom ? mDeclaredTypes->changes >= *mOwnWriteFrom
                         : mDeclaredTypes->changes == oProject.Changes();
}

void VXComponents::ReadDeclaredTypes(const VBIDE::VBProject& oProject) {
    DeclaredTypes types;
    types.project = oProject.weak_from_this();
    types.changes = oProject.Changes();
    // The names that may qualify a type are the answers' too: a module renamed to a qualifier makes a
    // name the project's. The model's own classes count among its names already.
    QSet<QString> qualifiers{oProject.Name().toLower()};
    for (const auto& module : TypeModules(oProject)) {
        qualifiers.insert(module->Name().toLower());
        const auto code = module->CodeModule();
        for (const QString& line : code->DeclarationSection()) {
            if (!MayOpenTypeBlock(line))
                continue;
            const auto match = kTypeBlock.match(line);
            if (!match.hasMatch())
                continue;
            const bool isEnum = match.captured(1).compare(QLatin1String("Enum"), Qt::CaseInsensitive) == 0;
            const QString name = match.captured(2).toLower();
            types.byName.insert(name, isEnum ? TypeCode::Long : TypeCode::ProjectRecord);
            if (!isEnum && module->Type() == VBIDE::ComponentType::StdModule)
                types.moduleRecords.insert(name);
        }
    }
    NoteDeclaredTypes(types.byName, types.moduleRecords, qualifiers);
    mDeclaredTypes = std::move(types);
}

void VXComponents::NoteDeclaredTypes(const QHash<QString, TypeCode>& byName,
                                     const QSet<QString>& moduleRecords, const QSet<QString>& qualifiers) {
    if (byName == mDeclaredSeen && moduleRecords == mModuleRecordsSeen && qualifiers == mQualifiersSeen)
        return;
    mDeclaredSeen = byName;
    mModuleRecordsSeen = moduleRecords;
    mQualifiersSeen = qualifiers;
    ++mTypesStamp.declared;
}

// Without a project no type is declared.
VXTypesStamp VXComponents::TypesNow() {
    if (!CurrentDeclaredTypes())
        NoteDeclaredTypes({}, {}, {});
    return mTypesStamp;
}

// The language's own type names are answered without the declared types, which the model's changes
// drop: members take them far more often than any other name.
std::optional<TypeCode> VXComponents::ProjectTypeCode(const QString& sName) {
    if (modVexlaneMain::IsIntrinsicTypeName(sName))
        return std::nullopt;
    if (Exists(sName))
        return TypeCode::Object;
    const DeclaredTypes* types = CurrentDeclaredTypes();
    if (!types)
        return std::nullopt;
    const auto declared = types->byName.constFind(sName.toLower());
    if (declared == types->byName.constEnd())
        return std::nullopt;
    return *declared;
}

const VXComponents::DeclaredTypes* VXComponents::CurrentDeclaredTypes() {
    const auto project = mVBProjectPtr.lock();
    if (!project)
        return nullptr;
    if (!DeclaredTypesHold(*project))
        ReadDeclaredTypes(*project);
    return &*mDeclaredTypes;
}

bool VXComponents::IsModuleRecord(const QString& sName) {
    if (modVexlaneMain::IsIntrinsicTypeName(sName) || Exists(sName))
        return false;
    const DeclaredTypes* types = CurrentDeclaredTypes();
    return types && HoldsLowerCase(types->moduleRecords, sName);
}

// A lookup serves one fit or one check, within which the project does not change. Most arguments name
// no record of a standard module, and the records' names alone tell them apart.
VXTypeLookup VXComponents::TypeLookup() {
    VXTypeLookup lookup{TypeNames(), {}};
    const DeclaredTypes* types = CurrentDeclaredTypes();
    if (types && !types->moduleRecords.isEmpty())
        lookup.ModuleRecord = [this, records = types->moduleRecords](const QString& sName) {
            return HoldsLowerCase(records, sName) && IsModuleRecord(sName);
        };
    return lookup;
}

// A qualifier is rare: the project is asked only for a name that has one.
modVexlaneMain::ProjectTypeNames VXComponents::TypeNames() {
    return {[this](const QString& sName) { return ProjectTypeCode(sName); },
            [this](QStringView sName) {
                const auto project = mVBProjectPtr.lock();
                if (!project)
                    return false;
                if (sName.compare(project->Name(), Qt::CaseInsensitive) == 0)
                    return true;
                const auto& modules = project->VBComponents()->items();
                return std::any_of(modules.begin(), modules.end(), [&](const auto& module) {
                    return sName.compare(module->Name(), Qt::CaseInsensitive) == 0;
                });
            }};
}

VXComponents::OwnModuleWrite::OwnModuleWrite(VXComponents& oModel)
    : mModel(oModel), mOuter(oModel.mOwnWriteFrom) {
    if (const auto project = mModel.mVBProjectPtr.lock())
        mModel.mOwnWriteFrom = project->Changes();
}

// Types that held through the write hold after it: the project's changes so far were the write's.
VXComponents::OwnModuleWrite::~OwnModuleWrite() {
    const auto project = mModel.mVBProjectPtr.lock();
    if (project && mModel.DeclaredTypesHold(*project))
        mModel.mDeclaredTypes->changes = project->Changes();
    mModel.mOwnWriteFrom = mOuter;
}
