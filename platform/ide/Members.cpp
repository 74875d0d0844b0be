/*
 * Members and their attributes: each Member holds its code module only weakly and reads or writes
 * its Description, HelpID, UserMemId and MemberFlags attributes through it, under a key chosen by
 * the member's type. Every accessor first locks the module, so a Member kept after its module is
 * gone raises error 91 instead of reading freed data. Members holds the list in module order and
 * finds an entry by 1-based index or by name.
 */
#include "platform/ide/Members.h"

#include "platform/ide/Attributes.h"
#include "platform/ide/CodeModule.h"
#include "platform/ide/Errors.h"
#include "platform/runtime/Conversion.h"

namespace VBIDE {

namespace {

// The bit of the MemberFlags attribute that Hidden reads and setHidden sets; the attribute holds
// the flags as hexadecimal text.
constexpr uint32_t kHiddenFlag = 0x40;

// Nothing when the attribute is absent or ParseNumber gives no number; a fractional number is
// truncated toward zero by the cast.
std::optional<int32_t> wholeNumber(const std::optional<QString>& text) {
    if (!text)
        return std::nullopt;
    const auto number = vb::ParseNumber(*text);
    // The range is checked before the cast, since converting a double outside the int32 range is
    // undefined behaviour.
    if (!number || *number < -2147483648.0 || *number > 2147483647.0)
        return std::nullopt;
    return static_cast<int32_t>(*number);
}

} // namespace

Member::Member(std::weak_ptr<CodeModule> module, QString name, MemberType type, int32_t codeLocation)
    : module_(std::move(module)), name_(std::move(name)), type_(type), codeLocation_(codeLocation) {}

std::shared_ptr<CodeModule> Member::module() const {
    auto module = module_.lock();
    if (!module)
        Raise(ErrObjectNotSet,
              QStringLiteral("the code module of the member %1 no longer exists").arg(name_));
    return module;
}

// For a member named Count, the description key is "VB_VarDescription" if it is a variable or
// constant and "VB_Description" otherwise.
QString Member::key(const char* procedureKey) const {
    const bool variable = type_ == MemberType::Variable || type_ == MemberType::Const;
    return (variable ? QStringLiteral("VB_Var") : QStringLiteral("VB_")) + QLatin1String(procedureKey);
}

QString Member::Description() const {
    return module()->memberAttribute(name_, key("Description")).value_or(QString());
}

// False when the member has no description attribute line at all.
bool Member::DescriptionCut() const {
    const auto attribute = module()->memberAttributeLine(name_, key("Description"));
    return attribute && attribute->cut;
}

// An empty description removes the attribute instead of writing empty quotes.
void Member::setDescription(const QString& Description) {
    module()->setMemberAttribute(name_, type_, key("Description"),
                                 Description.isEmpty() ? std::nullopt
                                                       : std::optional(QuoteAttributeText(Description)));
}

int32_t Member::HelpContextID() const {
    return wholeNumber(module()->memberAttribute(name_, key("HelpID"))).value_or(0);
}

// Zero removes the attribute, so a HelpContextID of 0 and no attribute read back alike.
void Member::setHelpContextID(int32_t HelpContextID) {
    module()->setMemberAttribute(name_, type_, key("HelpID"),
                                 HelpContextID == 0 ? std::nullopt
                                                    : std::optional(QString::number(HelpContextID)));
}

std::optional<int32_t> Member::ProcedureID() const {
    return wholeNumber(module()->memberAttribute(name_, key("UserMemId")));
}

// The attribute is written even for 0, since 0 names the default member; only clearProcedureID
// removes it.
void Member::setProcedureID(int32_t ProcedureID) {
    module()->setMemberAttribute(name_, type_, key("UserMemId"), QString::number(ProcedureID));
}

void Member::clearProcedureID() {
    module()->setMemberAttribute(name_, type_, key("UserMemId"), std::nullopt);
}

bool Member::Hidden() const {
    const auto flags = module()->memberAttribute(name_, key("MemberFlags"));
    bool ok = false;
    // Missing or unparsable flags read as not hidden.
    const uint32_t value = flags ? flags->trimmed().toUInt(&ok, 16) : 0;
    return ok && (value & kHiddenFlag) != 0;
}

void Member::setHidden(bool Hidden) {
    const auto flags = module()->memberAttribute(name_, key("MemberFlags"));
    bool ok = false;
    // Unparsable flags count as 0, so setting Hidden replaces them with the hidden bit alone, or
    // removes them.
    uint32_t value = flags ? flags->trimmed().toUInt(&ok, 16) : 0;
    if (!ok)
        value = 0;
    const uint32_t updated = Hidden ? (value | kHiddenFlag) : (value & ~kHiddenFlag);
    // Flags that parse and already have the wanted bit are left as written, so a no-op setting
    // does not rewrite the attribute.
    if (flags && ok && updated == value)
        return;
    // Flags that end up 0 remove the attribute; otherwise they are written as quoted hex, e.g.
    // flags 41 cleared of the hidden bit become "1".
    module()->setMemberAttribute(
        name_, type_, key("MemberFlags"),
        updated == 0 ? std::nullopt : std::optional(QuoteAttributeText(QString::number(updated, 16))));
}

std::shared_ptr<Member> Members::Item(int32_t Index) const {
    // Indexes are 1-based, as in the environment.
    if (Index < 1 || Index > Count())
        Raise(ErrSubscriptOutOfRange,
              QStringLiteral("there is no member %1 (the module has %2)").arg(Index).arg(Count()));
    return members_[Index - 1];
}

std::shared_ptr<Member> Members::Item(const QString& Name) const {
    // Built once and never invalidated, since members_ is set only by the constructor; try_emplace
    // keeps the first position when two members share a name.
    if (!byName_) {
        byName_.emplace();
        for (size_t i = 0; i < members_.size(); ++i)
            byName_->try_emplace(members_[i]->Name(), i);
    }
    if (const auto found = byName_->find(Name); found != byName_->end())
        return members_[found->second];
    // Raise never returns, so no value follows.
    Raise(ErrSubscriptOutOfRange, QStringLiteral("the module has no member named %1").arg(Name));
}

} // namespace VBIDE
