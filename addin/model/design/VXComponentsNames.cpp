// The names a design may give: what Visual Basic accepts as the name of a module or a member, what the
// project's files can hold, and what the project does not hold already. Every caller, window or model,
// gets the same refusal text for the same name, and a refused name adds nothing to the project.
#include "addin/model/design/VXComponents.h"

#include "platform/ide/AnsiCodec.h"
#include "platform/ide/VBIDE.h"
#include "platform/runtime/Compare.h"
#include "platform/runtime/Machine.h"

#include <QSet>
#include <algorithm>

namespace {

// Visual Basic's limit for a module name, and for any identifier; a member's field is "m" & its name.
constexpr qsizetype kModuleNameLength = 40;
constexpr qsizetype kIdentifierLength = 255;

// The words Visual Basic reserves: a module or member of that name does not compile.
constexpr const char* kReservedWords[] = {
    "And",      "As",      "Boolean",  "ByRef",      "Byte",       "ByVal",      "Call",   "Case",
    "Close",    "Const",   "Currency", "Date",       "Declare",    "Dim",        "Do",     "Double",
    "Each",     "Else",    "ElseIf",   "Empty",      "End",        "Enum",       "Eqv",    "Erase",
    "Event",    "Exit",    "False",    "For",        "Friend",     "Function",   "Get",    "Global",
    "GoSub",    "GoTo",    "If",       "Imp",        "Implements", "In",         "Input",  "Integer",
    "Is",       "Let",     "Like",     "Lock",       "Long",       "Loop",       "LSet",   "Me",
    "Mod",      "New",     "Next",     "Not",        "Nothing",    "Null",       "Object", "On",
    "Open",     "Option",  "Optional", "Or",         "ParamArray", "Preserve",   "Print",  "Private",
    "Property", "Public",  "Put",      "RaiseEvent", "ReDim",      "Rem",        "Resume", "Return",
    "RSet",     "Seek",    "Select",   "Set",        "Single",     "Static",     "Step",   "Stop",
    "String",   "Sub",     "Then",     "To",         "True",       "Type",       "TypeOf", "Unlock",
    "Until",    "Variant", "Wend",     "While",      "With",       "WithEvents", "Write",  "Xor",
};

bool IsReservedWord(const QString& sName) {
    static const QSet<QString> words = [] {
        QSet<QString> lower;
        for (const char* word : kReservedWords)
            lower.insert(QString::fromLatin1(word).toLower());
        return lower;
    }();
    return words.contains(sName.toLower());
}

// Letters of any script pass here; the code page decides which of them the project can hold.
bool IsNameCharacter(QChar c) {
    return c.isLetter() || (c >= u'0' && c <= u'9') || c == u'_';
}

VBIDE::AnsiCodec CodecOf(const VBIDE::VBProject* oProject) {
    const auto codePage = oProject ? std::optional(oProject->CodePage()) : vb::Machine::AnsiCodePage();
    return VBIDE::AnsiCodec::ForCodePage(codePage.value_or(vb::Machine::kDefaultAnsiCodePage))
        .value_or(VBIDE::AnsiCodec());
}

QString Quoted(const QString& sName) {
    return u'"' + sName + u'"';
}

// Every ANSI code page holds the ASCII characters, so only a text beyond them asks the code page.
QString CodePageRefusal(const QString& sText, const VBIDE::VBProject* oProject) {
    if (std::all_of(sText.begin(), sText.end(), [](QChar c) { return c.unicode() < 0x80; }))
        return QString();
    const VBIDE::AnsiCodec codec = CodecOf(oProject);
    qsizetype bad = 0;
    if (codec.CanEncode(sText, &bad))
        return QString();
    return QStringLiteral("The text ") + Quoted(sText) + QStringLiteral(" cannot be used: ") +
           codec.UnwritableText(sText.at(bad));
}

QString NameRefusal(const QString& sName, qsizetype nMaxLength, const VBIDE::VBProject* oProject) {
    if (sName.isEmpty())
        return QStringLiteral("A name is required");
    const QString name = QStringLiteral("The name ") + Quoted(sName);
    if (!sName.at(0).isLetter() || !std::all_of(sName.begin(), sName.end(), IsNameCharacter))
        return name + QStringLiteral(" is not a valid name: it must begin with a letter and hold only "
                                     "letters, digits and \"_\"");
    if (const QString refusal = CodePageRefusal(sName, oProject); !refusal.isEmpty())
        return refusal;
    if (sName.size() > nMaxLength)
        return name + QStringLiteral(" is longer than %1 characters").arg(nMaxLength);
    if (IsReservedWord(sName))
        return name + QStringLiteral(" is a reserved word of Visual Basic");
    return QString();
}

// The project's own lookup: it follows every module added or renamed, and compares names as the
// environment does, without regard to case.
std::shared_ptr<VBIDE::VBComponent> ModuleNamed(const VBIDE::VBProject& oProject, const QString& sName) {
    try {
        return oProject.VBComponents()->Item(sName);
    } catch (const vb::Error&) {
        return nullptr;
    }
}

} // namespace

QString VXComponents::ComponentNameRefusal(const QString& sName) const {
    const auto project = mVBProjectPtr.lock();
    if (QString refusal = NameRefusal(sName, kModuleNameLength, project.get()); !refusal.isEmpty())
        return refusal;
    if (!project)
        return QString();
    if (const auto module = ModuleNamed(*project, sName))
        return QStringLiteral("The project has a module named ") + Quoted(module->Name()) +
               QStringLiteral(" already");
    return QString();
}

QString VXComponents::MemberNameRefusal(const QString& sName) const {
    return MemberNameRefusal(sName, mVBProjectPtr.lock().get());
}

QString VXComponents::MemberNameRefusal(const QString& sName, const VBIDE::VBProject* oProject) {
    return NameRefusal(sName, kIdentifierLength - 1, oProject);
}

QString VXComponents::TextRefusal(const QString& sText) const {
    return CodePageRefusal(sText, mVBProjectPtr.lock().get());
}
