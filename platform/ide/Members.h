#pragma once
// The member list of a code module: one entry per method, property (Get, Let and Set together),
// variable, event and constant, in the order of the module, with the attributes the environment keeps
// for them.
#include "platform/ide/Enums.h"
#include "platform/ide/NameKey.h"
#include "platform/runtime/Object.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace VBIDE {

class CodeModule;

class Member : public vb::Object {
public:
    Member(std::weak_ptr<CodeModule> module, QString name, MemberType type, int32_t codeLocation);
    QString TypeName() const override { return QStringLiteral("Member"); }

    QString Name() const { return name_; }
    MemberType Type() const { return type_; }
    // The line of the member's (first) declaration.
    int32_t CodeLocation() const { return codeLocation_; }

    QString Description() const;
    void setDescription(const QString& Description);
    // Whether the description's attribute line ends inside its text: an earlier writer cut it at a line
    // break, and the rest stands as a code line under the declaration. Setting the description writes
    // the line whole.
    bool DescriptionCut() const;
    int32_t HelpContextID() const;
    void setHelpContextID(int32_t HelpContextID);
    // The procedure id: 0 the default member, -4 the enumerator; nothing when none is set.
    std::optional<int32_t> ProcedureID() const;
    void setProcedureID(int32_t ProcedureID);
    void clearProcedureID();
    bool Hidden() const;
    void setHidden(bool Hidden);

private:
    std::shared_ptr<CodeModule> module() const;
    QString key(const char* procedureKey) const; // the VB_Var form for variables and constants

    std::weak_ptr<CodeModule> module_;
    QString name_;
    MemberType type_;
    int32_t codeLocation_;
};

class Members : public vb::Object {
public:
    explicit Members(std::vector<std::shared_ptr<Member>> members) : members_(std::move(members)) {}
    QString TypeName() const override { return QStringLiteral("Members"); }

    int32_t Count() const { return static_cast<int32_t>(members_.size()); }
    std::shared_ptr<Member> Item(int32_t Index) const;
    // By name, ignoring case; error 9 when the module has no such member.
    std::shared_ptr<Member> Item(const QString& Name) const;

private:
    std::vector<std::shared_ptr<Member>> members_;
    // The position of the first member of each name, built on the first lookup by name.
    mutable std::optional<std::unordered_map<QString, size_t, NameHash, NameEqual>> byName_;
};

} // namespace VBIDE
