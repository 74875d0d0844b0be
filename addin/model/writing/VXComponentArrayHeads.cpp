// Heads that earlier versions wrote with an array value in a form VB refuses: the mark on the type
// ("Item As Long()"), none at all ("Best As Byte" beside "Get Best() As Byte()"), or a ByVal on an
// array ("ByVal Points() As Long"). Such a head is brought to the form the model gives when the class is
// updated, where nothing else in its arguments differs.
#include "addin/model/writing/VXComponentWriter.h"

#include "addin/codetext/modVexlaneUtility.h"
#include "addin/model/design/VXArguments.h"
#include "addin/model/design/VXComponent.h"
#include "addin/model/design/VXComponents.h"
#include "addin/model/design/VXKeyListGeneral.h"
#include "addin/model/design/VXMember.h"
#include "addin/model/writing/VXModuleText.h"
#include "addin/model/writing/modVXCodeComponent.h"
#include "platform/ide/CodeModule.h"
#include "platform/ide/VBIDE.h"

#include <optional>
#include <utility>
#include <vector>

namespace {

// The span of the argument list of a head, between its first "(" and the ")" that closes it; a string
// in a default value is passed over. None where the list is not closed on the line.
std::optional<std::pair<qsizetype, qsizetype>> ArgumentSpan(const QString& sHead) {
    const qsizetype open = sHead.indexOf(u'(');
    if (open < 0)
        return std::nullopt;
    const qsizetype close = modVexlaneUtility::ClosingParenthesis(sHead, open);
    if (close < 0)
        return std::nullopt;
    return std::pair(open + 1, close);
}

// The arguments of a list, split at the commas outside brackets and strings.
QStringList SplitArguments(QStringView sList) {
    QStringList parts;
    int32_t depth = 0;
    bool quoted = false;
    qsizetype from = 0;
    for (qsizetype i = 0; i < sList.size(); ++i) {
        const QChar c = sList[i];
        if (c == u'"')
            quoted = !quoted;
        else if (quoted)
            continue;
        else if (c == u'(')
            ++depth;
        else if (c == u')')
            --depth;
        else if (c == u',' && depth == 0) {
            parts << sList.sliced(from, i - from).trimmed().toString();
            from = i + 1;
        }
    }
    parts << sList.sliced(from).trimmed().toString();
    return parts;
}

// An argument with its array marks taken out, and its ByVal where bArray says it is an array.
QString WithoutArrayMarks(QString sArgument, bool bArray) {
    sArgument.remove(QStringLiteral("()"));
    QStringList words = sArgument.split(u' ', Qt::SkipEmptyParts);
    if (bArray)
        words.removeIf([](const QString& word) {
            return word.compare(QLatin1String("ByVal"), Qt::CaseInsensitive) == 0;
        });
    return words.join(u' ');
}

// Whether two arguments differ only where an array is marked and in a ByVal on an array.
bool SameButArrayMarks(const QString& sWritten, const QString& sWanted) {
    const bool array = sWritten.contains(QStringLiteral("()")) || sWanted.contains(QStringLiteral("()"));
    return WithoutArrayMarks(sWritten, array) == WithoutArrayMarks(sWanted, array);
}

// The head line with the arguments of sDeclaration in place of its own, where the two lists differ and
// only in their array marks; what stands before and after the list (the return type, a comment) stays.
std::optional<QString> HeadWithArrayMarksOf(const QString& sHead, const QString& sDeclaration) {
    const auto written = ArgumentSpan(sHead);
    const auto wanted = ArgumentSpan(sDeclaration);
    if (!written || !wanted)
        return std::nullopt;
    const QStringView writtenList =
        QStringView(sHead).sliced(written->first, written->second - written->first);
    const QStringView wantedList =
        QStringView(sDeclaration).sliced(wanted->first, wanted->second - wanted->first);
    if (writtenList == wantedList)
        return std::nullopt;
    const QStringList writtenArguments = SplitArguments(writtenList);
    const QStringList wantedArguments = SplitArguments(wantedList);
    if (writtenArguments.size() != wantedArguments.size())
        return std::nullopt;
    for (qsizetype i = 0; i < writtenArguments.size(); ++i) {
        if (!SameButArrayMarks(writtenArguments[i], wantedArguments[i]))
            return std::nullopt;
    }
    return sHead.left(written->first) + wantedList.toString() + sHead.mid(written->second);
}

// The procedures of a member, each with its accessor code and its kind.
std::vector<std::pair<int32_t, VBIDE::ProcKind>> ProcedureParts(const VXMember& oMember) {
    if (oMember.MemberType() != MemberKind::Property)
        return {{3, VBIDE::ProcKind::Proc}};
    std::vector<std::pair<int32_t, VBIDE::ProcKind>> parts;
    if (oMember.HasMemberGet > 0)
        parts.emplace_back(3, VBIDE::ProcKind::Get);
    if (oMember.HasMemberLet > 0)
        parts.emplace_back(1, VBIDE::ProcKind::Let);
    if (oMember.HasMemberSet > 0)
        parts.emplace_back(2, VBIDE::ProcKind::Set);
    if (!oMember.FunctionName().isEmpty())
        parts.emplace_back(0, VBIDE::ProcKind::Proc);
    return parts;
}

// Whether the member's own type or one of its arguments is an array, a placeholder followed to the
// member it names: the heads of any other member hold no array mark to differ in, and building their
// declarations would cost every update of every class for nothing. The type as written is marked
// already where it is an array of its own, so only a marked one or a placeholder is resolved.
bool DeclaresAnArray(const VXMember& oMember) {
    const QString written = oMember.ReturnType();
    if ((written.endsWith(QLatin1String("()")) || written.contains(u'?')) &&
        oMember.ReturnTypeEx().endsWith(QLatin1String("()")))
        return true;
    VXArguments& arguments = *oMember.ArgumentList();
    const auto component = arguments.VXComponentPtr().lock();
    const int32_t last = arguments.HasReturn() ? arguments.Count() - 1 : arguments.Count();
    for (int32_t i = 1; i <= last; ++i) {
        const vb::Variant at(i);
        if (arguments.AsArray(at) > 0 || arguments.AsParamArray(at) > 0)
            return true;
        // Beside its own marks, only a placeholder in its name or its type makes an argument an array,
        // and only one the written texts leave open is resolved. A default standing where no type
        // does is read by the array test too.
        const QString name = arguments.Key(i);
        const QString type = arguments.Item(i);
        if (component && (name.contains(u'?') || type.contains(u'?')) &&
            (arguments.AsDefault(at).contains(u'(') ||
             modVXCode::ArgumentMayDeclareArray(*component, arguments.MemberName(), name, type)) &&
            modVXCode::DeclaresArray(arguments.ArgumentEx(i)))
            return true;
    }
    return false;
}

// Whether a copy's arguments (oWritten, as read back) differ from the interface member's (oWanted, with
// the prefix) only as an earlier version wrote them: an argument named after a property, written with
// the property's declaration (read back as its placeholder) where the interface gives the argument its
// own array mark. Any other difference is left as the module holds it.
bool CopiedWithThePropertysDeclaration(VXComponent& oImplementer, VXArguments& oWritten,
                                       VXArguments& oWanted) {
    if (oWritten.Count() != oWanted.Count() || oWritten.HasReturn() != oWanted.HasReturn() ||
        oWritten.ReturnTypeEx() != oWanted.ReturnTypeEx())
        return false;
    bool differs = false;
    const int32_t last = oWritten.HasReturn() ? oWritten.Count() - 1 : oWritten.Count();
    for (int32_t i = 1; i <= last; ++i) {
        const QString written = oWritten.ArgumentEx(i);
        const QString wanted = oWanted.ArgumentEx(i);
        if (written == wanted)
            continue;
        const QString name = modVexlaneUtility::StripTypeMarks(oWritten.Key(i));
        std::shared_ptr<VXMember> property;
        if (!oWritten.Key(i).contains(u'?') || oWanted.Key(i).contains(u'?') ||
            !vb::TextEqual(name, modVexlaneUtility::StripTypeMarks(oWanted.Key(i))) ||
            !oImplementer.ItemFn(vb::Variant(name), property) || !property ||
            property->MemberType() != MemberKind::Property || !SameButArrayMarks(written, wanted))
            return false;
        differs = true;
    }
    return differs;
}

} // namespace

// Each procedure of the add-in's members as it was written (oWritten: the backup the module was last
// written from), found by its name and kind and only where its member marker stands in it and its
// head is one line. A copy of an interface's member is a member of the implementer like any other.
bool VXComponentWriter::MendArrayHeads(VBIDE::CodeModule& oCode, VXComponent& oWritten,
                                       const QString& sPrefix) {
    bool mended = false;
    for (int32_t i = 1; i <= oWritten.Count(); ++i) {
        const auto member = oWritten.Item(i);
        if (member->Status() <= 0 || member->IsVexlane() == Origin::Not_Vexlane ||
            (member->MemberType() != MemberKind::Method && member->MemberType() != MemberKind::Property) ||
            !member->MemberName().startsWith(sPrefix, Qt::CaseInsensitive) || !DeclaresAnArray(*member))
            continue;
        for (const auto& [code, kind] : ProcedureParts(*member)) {
            const QString name = code == 0 ? member->FunctionName() : member->MemberName();
            const VBIDE::Declaration* procedure = oCode.FindProcedure(name, kind);
            if (!procedure || procedure->line != procedure->lastLine)
                continue;
            // Most heads stand as the model declares them: the marker is looked for only under one
            // that is to be mended.
            const int32_t line = procedure->line;
            const auto head = HeadWithArrayMarksOf(oCode.Lines(line, 1), member->ProcedureDeclaration(code));
            if (!head || !VXModuleText::OwnProcedureBody(oCode, name, kind))
                continue;
            ReplaceLine(oCode, line, *head);
            mended = true;
        }
    }
    return mended;
}

// A class that implements the interface and is not written in this update holds its copies as they
// were: those in a form VB refuses are brought to VB's form with the interface's own heads, since VB
// compiles an implementer only where its copies declare what the interface declares. A class with
// changes of its own mends its copies in its own update.
void VXComponentWriter::MendImplementersArrayHeads(VBIDE::VBComponents& oComponents,
                                                   VXComponents& oVXComponentsObject) {
    const QString prefix = mComponent.mComponentName + u'_';
    for (int32_t i = 1; i <= oVXComponentsObject.Count(); ++i) {
        const auto implementer = oVXComponentsObject.Item(i);
        if (!implementer || implementer.get() == &mComponent || implementer->Changed() ||
            implementer->IsVexlane() == Origin::Not_Vexlane ||
            !implementer->IsImplemented(mComponent.mComponentName))
            continue;
        std::shared_ptr<VBIDE::VBComponent> module;
        try {
            module = oComponents.Item(implementer->ComponentName());
        } catch (const vb::Error&) {
            vb::Err().Clear();
        }
        if (module &&
            VXComponentWriter(*implementer).MendArrayHeads(*module->CodeModule(), *implementer, prefix))
            module->setIsDirty(true);
    }
}

// A copy of an interface's member takes the interface's arguments with the prefix; an earlier version
// wrote an argument named after a property with the property's declaration, whatever its own array mark,
// and the reading takes such a copy as written. The class's update brings the copy's arguments to the
// interface's, so the declarations it replaces rewrite the head. Most classes implement nothing.
void VXComponentWriter::MendCopiedArguments(VXComponents& oVXComponentsObject) {
    const VXKeyListGeneral& implemented = *mComponent.ImplementedList();
    for (int32_t n = 1; n <= implemented.Count(); ++n) {
        const QString interfaceName = implemented.Key(n);
        std::shared_ptr<VXComponent> source;
        if (!oVXComponentsObject.ItemFn(vb::Variant(interfaceName), source) || !source ||
            source->IsVexlane() != Origin::Interface)
            continue;
        const QString prefix = interfaceName + u'_';
        for (int32_t i = 1; i <= source->Count(); ++i) {
            const VXMember& member = *source->Item(i);
            std::shared_ptr<VXMember> copy;
            if (source->IsInternalRoutine(member) ||
                !mComponent.ItemFn(vb::Variant(prefix + member.MemberName()), copy) || !copy ||
                copy->IsVexlane() != Origin::Interface || copy->ArgumentList()->PlaceholderNames().isEmpty())
                continue;
            VXMember wanted;
            wanted.CopyFrom(member);
            wanted.VXComponentPtr(mComponent.weak_from_this());
            wanted.MemberName(copy->MemberName());
            wanted.ArgumentList()->Interface_AddPrefix(prefix);
            if (CopiedWithThePropertysDeclaration(mComponent, *copy->ArgumentList(), *wanted.ArgumentList()))
                copy->ArgumentList()->CopyFrom(*wanted.ArgumentList(), true);
        }
    }
}
