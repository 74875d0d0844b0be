#pragma once
// Fitting a member to the project's types: the one step that brings a member's accessors and scopes to
// what the types it names allow, so that the code written from it compiles and keeps the member in
// late binding. It is taken where a member is made or changed (the member dialog's OK, a copy of an
// interface's member) and for every class as Update Project writes it, so that the member list shows
// what will be written and a class whose types changed kind joins the update.
#include "addin/codetext/VXCodes.h"
#include "addin/codetext/modVXCode.h"
#include "addin/codetext/modVexlaneMainTypes.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class VXArguments;
class VXMember;

// The project's types as the fit asks them.
struct VXTypeLookup {
    // A name the project declares: a class of the model, an enum, a record type; nothing for a name it
    // does not know.
    modVexlaneMain::ProjectTypeNames Names;
    // Whether a name is a record type that a standard module declares.
    std::function<bool(const QString&)> ModuleRecord;
};

// What the answers of a model's lookup rest on, counted by the model: its declared types read again
// and found otherwise (the names of the project and its modules, which may qualify a type, among
// them), and its classes come, gone or renamed. Equal stamps give equal answers.
struct VXTypesStamp {
    uint64_t declared = 0;
    uint64_t names = 0;
    friend bool operator==(const VXTypesStamp&, const VXTypesStamp&) = default;
};

// The code a member's type is written with, where the project declares the type or nobody does: only
// such a type can change its kind without changing its text.
struct VXWrittenCode {
    QString member;
    modVexlaneMain::TypeCode code;
    bool known; // false where nobody declares the type and its words tell the code
};

// What a class was last fitted or written against: the stamp of the model's types then, and the codes
// of the types its members name. A class read back has no stamp: its codes are those its lines were
// written with, for the properties whose types only the project or nobody declares, and the fit after
// the open takes only the members that name such a type (in order), since no other can change.
struct VXTypesFitted {
    std::optional<VXTypesStamp> stamp;
    std::vector<VXWrittenCode> codes;
    std::vector<int32_t> readBackToFit;
};

namespace VXTypeFit {

// The kind of a type text as the project's types tell it, a name they do not know taking the kind
// nSays, what the member's own accessors say, and where they say nothing the type words' guess (an
// object for most names): the kind the member dialog offers accessors for and a member being made is
// fitted to.
modVXCode::TypeClass TypeKind(const QString& sType, const VXTypeLookup& oTypes,
                              modVexlaneMain::AccessorKind nSays = modVexlaneMain::AccessorKind::None);

// The kind of a type text known by its whole name (a type of the language, a name the project declares,
// a value type of the platform's libraries); nothing for a type nobody knows, which may be either kind.
std::optional<modVXCode::TypeClass> KnownTypeKind(const QString& sType, const VXTypeLookup& oTypes);

// Brings a member to the types it names, and tells whether it changed it (marked changed then):
// - a property's Set of a type known as a value gives way to a Let in its scope, a Let of a type known
//   as an object to a Set (a standard member whose type cannot be edited, and a copy of one in a class
//   implementing an interface the model holds, only loses it); a type known to nothing leaves them,
//   unless bNewInDialog: a member being made takes the kind its accessors say, and where they say
//   nothing the type words' guess, an object for most names;
// - a property or method of a class that takes or returns a standard module's record is Friend for each
//   Public scope, and gets Public back where the fit itself made it Friend once no such record is left;
//   a member of an interface, or its copy in an implementing class, stays in the interface;
// - events, variables and members the add-in did not make are left as they are.
// pWritten, where given, takes the code the property's type is written with, where the project
// declares the type or nobody does.
bool FitMember(VXMember& oMember, const VXTypeLookup& oTypes, bool bNewInDialog = false,
               std::vector<VXWrittenCode>* pWritten = nullptr);

// The first record of a standard module among the types of a list (arguments and return), or empty.
QString ModuleRecordIn(VXArguments& oArguments, const VXTypeLookup& oTypes);

// Why a member of a class cannot take the types of oArguments: an event's argument, or a Public
// variable, of a record that a standard module declares; in an interface (bInterfaceMember) any member
// but a Private variable, since an interface declares its members Public and no Friend one is part of
// it; empty when it can.
QString ModuleRecordRefusal(MemberKind nKind, Scope nScope, VXArguments& oArguments,
                            const VXTypeLookup& oTypes, bool bInterfaceMember = false);

} // namespace VXTypeFit
