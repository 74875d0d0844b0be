// Type references between the members of one class. A reference is followed through the referenced
// member's own type, which may be a reference again; members that refer to each other would recurse
// without end, so each resolver counts how deeply it is nested and resolves nothing beyond 100 levels.
#include "addin/codetext/modVXCode.h"
#include "addin/model/writing/modVXCodeComponent.h"

#include "addin/codetext/modVexlaneUtility.h"
#include "addin/model/design/VXComponent.h"
#include "addin/model/design/VXMember.h"
#include "platform/runtime/Compare.h"

using modVexlaneUtility::StripTypeMarks;

namespace modVXCode {
namespace {

constexpr int32_t kMaxNesting = 100;

int32_t ResolveTypeTextDepth = 0;
int32_t ArgumentDeclarationTextDepth = 0;

// Counts one level of nesting for as long as it lives; any return, the one at the limit included,
// sets the count back to 0.
class NestingLevel {
public:
    explicit NestingLevel(int32_t& depth) : depth_(depth) { ++depth_; }
    ~NestingLevel() { depth_ = 0; }
    NestingLevel(const NestingLevel&) = delete;
    NestingLevel& operator=(const NestingLevel&) = delete;
    bool beyondLimit() const { return depth_ > kMaxNesting; }

private:
    int32_t& depth_;
};

// The member a reference names, when it may be followed: another member of the class. It is taken
// by the position the search found, not searched for twice.
std::shared_ptr<VXMember> ReferencedMember(VXComponent& oComponent, const QString& sOwnName,
                                           const QString& sName) {
    int32_t index = 0;
    if (vb::TextEqual(sName, sOwnName) || !oComponent.Exists(sName, index))
        return nullptr;
    return oComponent.Item(index);
}

} // namespace

QString ResolveTypeText(VXComponent& oComponent, const QString& sOwnName, const QString& sType,
                        int32_t nArray, bool bAs) {
    if (sOwnName.isEmpty() || sType.isEmpty())
        return QString();
    const NestingLevel level(ResolveTypeTextDepth);
    QString result = StripTypeMarks(sType);
    if (!level.beyondLimit() && sType.contains(u'?')) {
        if (const auto member = ReferencedMember(oComponent, sOwnName, result))
            result = member->ReturnTypeEx();
    }
    if (nArray > 0)
        result += QStringLiteral("()");
    if (bAs)
        result.prepend(QStringLiteral(" As "));
    return result;
}

QString ValueDeclarationText(const QString& sName, const QString& sResolvedType, bool bArray) {
    const QString type = StripTypeMarks(sResolvedType);
    QString text = sName;
    if (bArray || sResolvedType.endsWith(QStringLiteral("()")))
        text += QStringLiteral("()");
    if (!type.isEmpty())
        text += QStringLiteral(" As ") + type;
    return text;
}

bool DeclaresArray(const QString& sDeclaration) {
    const qsizetype as = sDeclaration.indexOf(QLatin1String(" As "), 0, Qt::CaseInsensitive);
    return QStringView(sDeclaration).left(as).trimmed().endsWith(QLatin1String("()"));
}

QString ArgumentDeclarationText(VXComponent& oComponent, const QString& sOwnName, const QString& sArgName,
                                const QString& sArgType, int32_t nArray) {
    if (sOwnName.isEmpty() || sArgName.isEmpty())
        return QString();
    const NestingLevel level(ArgumentDeclarationTextDepth);
    QString result = StripTypeMarks(sArgName);
    if (!level.beyondLimit() && sArgName.contains(u'?')) {
        if (const auto member = ReferencedMember(oComponent, sOwnName, result))
            return member->MemberAsEx();
    }
    return ValueDeclarationText(result, ResolveTypeText(oComponent, sOwnName, sArgType, 0, false),
                                nArray > 0);
}

// A name or type followed the way ArgumentDeclarationText follows it. A member's type as written is
// marked where it is an array of its own, so only a mark, a bracket that StripTypeMarks would leave,
// or a placeholder leading on may end in one.
bool ArgumentMayDeclareArray(VXComponent& oComponent, const QString& sOwnName, const QString& sArgName,
                             const QString& sArgType) {
    if (sOwnName.isEmpty() || sArgName.isEmpty())
        return false;
    const auto mayBeArray = [](const QString& sWritten) {
        return sWritten.contains(u'(') || sWritten.contains(u'?');
    };
    if (sArgName.contains(u'('))
        return true;
    if (sArgName.contains(u'?')) {
        if (const auto member = ReferencedMember(oComponent, sOwnName, StripTypeMarks(sArgName)))
            return mayBeArray(member->ReturnType());
    }
    if (sArgType.contains(u'('))
        return true;
    if (sArgType.contains(u'?')) {
        if (const auto member = ReferencedMember(oComponent, sOwnName, StripTypeMarks(sArgType)))
            return mayBeArray(member->ReturnType());
    }
    return false;
}

} // namespace modVXCode
