// A member writes its own code into its own buffer through the generator of its effective kind; the
// member's base chooses which generator members write it.
#include "addin/model/VXMember.h"

#include "addin/model/IVXList.h"
#include "addin/model/VXGeneratorRegistry.h"
#include "addin/model/modVXCodeComponent.h"
#include "addin/codetext/modVXCode.h"
#include "addin/codetext/modVXCodeMarkers.h"
#include "addin/model/VXCodeLines.h"
#include "addin/model/VXComponent.h"
#include "addin/codetext/modVexlaneUtility.h"
#include "platform/runtime/StandardErrors.h"
#include "platform/runtime/VBError.h"

#include <functional>

using modVexlaneUtility::StripTypeMarks;

namespace {

// Gives the list side of a generator. A generator without IVXList raises the standard "object does
// not support" error with source VXMember; CreateProcedure and PropertyCode catch and clear it, so
// the member writes nothing further.
IVXList& ListGenerator(IVXClass& oGenerator) {
    auto* list = dynamic_cast<IVXList*>(&oGenerator);
    if (!list)
        vb::RaiseStandardError(vb::StandardError::ObjectDoesNotSupport, QStringLiteral("VXMember"),
                               QStringLiteral("IVXList"));
    return *list;
}

// Everything one CreateProcedure call writes with, built once and handed to the helpers below.
// code is the accessor asked for: 0 the function, 1 Let, 2 Set, 3 Get, and any other value, such
// as -1, stands for all of them. F, keyName and itemName stay empty unless the kind is a list kind
// and no interface declaration is written.
struct Generation {
    VXComponent& C;
    VXMember& M;
    VXCodeLines& L;
    IVXClass& G;
    int32_t code;
    bool comment;
    ClassType kind;
    QString base;
    QString F;
    QString keyName;
    QString itemName;

    IVXList& list() const { return ListGenerator(G); }
    bool Get() const { return M.HasMemberGet != 0; }
    bool Let() const { return M.HasMemberLet != 0; }
    bool Fn() const { return M.HasMemberFn != 0; }
    // base is the member's BaseOn text as it stands, compared exactly and with case. A base that
    // differs in case or carries type marks matches none of the names below.
    bool Is(const char* name) const { return base == QLatin1String(name); }
};

void PropertyParts(Generation& g, bool bIndex) {
    // A single accessor asked for is written alone, and PropertyCode writes it only if the member
    // has that part.
    if (g.code >= 0 && g.code <= 3) {
        g.M.PropertyCode(g.M.MemberName(), g.code, false, bIndex);
        return;
    }
    // Any other code writes the parts in the order Let, Set, Get, function. For example, code -1
    // on a member with Get and function parts gives the Get code and then the function code.
    for (const int32_t part : {1, 2, 3, 0})
        g.M.PropertyCode(g.M.MemberName(), part, false, bIndex);
}

// Head, Tail, RemoveHead, RemoveTail: the comment block goes with the Get (3) form, or with the
// function form (0) of a removing member asked for its function alone.
void HeadTail(Generation& g, bool bRemove) {
    // Head members read position 1 and Tail members position mCount, whether or not they also
    // remove.
    const bool head = g.Is("Head") || g.Is("RemoveHead");
    const QString position = head ? QStringLiteral("1") : QStringLiteral("mCount");
    const QString dereferenced = g.M.DeReferenceMember();
    const auto write = [&](int32_t code, bool bComment) {
        if (bRemove)
            g.list().RemoveHeadTail(g.C, g.M, g.L, g.F, position, dereferenced, code, bComment);
        else
            g.list().HeadTailProperty(g.C, g.M, g.L, g.F, position, dereferenced, code, bComment);
    };
    // Let and Set forms have no Head or Tail code.
    if (g.code == 1 || g.code == 2)
        return;
    // Example: with comments on, code -1 and both Get and function parts, this writes the comment
    // with form 3, then form 3, then form 0. Code 0 on a removing member puts the comment with
    // form 0 and writes only form 0.
    if (g.comment)
        write(g.code == 0 && bRemove ? 0 : 3, true);
    if (g.code != 0 && g.Get())
        write(3, false);
    if (g.code != 3 && g.Fn())
        write(0, false);
}

void Key(Generation& g) {
    if (g.comment)
        g.list().KeyComment(g.L);
    // The comment block is written for any list kind; only keyed kinds get Let or Get code.
    if (!IsKeyedKind(g.kind))
        return;
    // Code 1 writes Let, code 3 writes Get, and a code outside 0..3 writes both. Codes 0 and 2
    // write nothing past the comment.
    const bool let = g.code == 1 || g.code < 0 || g.code > 3;
    const bool get = g.code == 3 || g.code < 0 || g.code > 3;
    if (let && g.Let())
        g.list().KeyLet(g.C, g.M, g.L, g.F, g.M.KeyAs(), g.M.ItemAs(), ScopeNumber(g.M.ScopeLet));
    if (get && g.Get())
        g.list().KeyGet(g.M, g.L, g.F, g.M.KeyAs(), ScopeNumber(g.M.ScopeGet));
}

void Contents(Generation& g) {
    // Code 1 writes form 1 only and code 3 form 3 only; every other code, -1 included, writes
    // both.
    if (g.code != 3)
        g.list().Contents(g.C, g.M, g.L, 1);
    if (g.code != 1)
        g.list().Contents(g.C, g.M, g.L, 3);
}

// The members whose code is one generator call, made only when the member has its Get part.
std::function<void()> GetOnlyCall(Generation& g) {
    // The lambdas hold g and the generator by reference, so they are valid only while g lives;
    // Dispatch calls them at once.
    IVXClass& c = g.G;
    if (g.Is("Changed"))
        return [&] { c.Changed(g.C, g.M, g.L, g.code); };
    if (g.Is("ClassName"))
        return [&] { c.ClassName(g.C, g.M, g.L); };
    if (g.Is("IVXPropertyBag_ClassName"))
        return [&] { c.XXPropBagClassName(g.C, g.M, g.L); };
    if (g.Is("CopyFrom"))
        return [&] { c.CopyFrom(g.C, g.M, g.L, ScopeNumber(g.M.ScopeGet)); };
    if (g.Is("InitProperties"))
        return [&] { c.XXPropBagInitProperties(g.C, g.M, g.L); };
    if (g.Is("ParentObject"))
        return [&] { c.XXPropBagParentObject(g.C, g.M, g.L); };
    if (g.Is("ReadProperties"))
        return [&] { c.XXPropBagReadProperties(g.C, g.M, g.L); };
    if (g.Is("WriteProperties"))
        return [&] { c.XXPropBagWriteProperties(g.C, g.M, g.L); };
    if (g.Is("CopyItemValue"))
        return [&] { c.CopyItemValue(g.C, g.M, g.L, ScopeNumber(g.M.ScopeGet)); };
    if (g.Is("GetIVXPropertyBag"))
        return [&] { g.list().GetIVXPropertyBag(g.C, g.M, g.L); };
    if (g.Is("PropIsObject"))
        return [&] { g.list().PropIsObject(g.C, g.M, g.L); };
    if (g.Is("ReadProperty"))
        return [&] { g.list().ReadProperty(g.C, g.M, g.L); };
    if (g.Is("WriteProperty"))
        return [&] { g.list().WriteProperty(g.C, g.M, g.L); };
    if (g.Is("SortBy"))
        return [&] { g.list().SortBy(g.C, g.M, g.L, ScopeNumber(g.M.ScopeGet)); };
    // No call tells Dispatch that the base is none of these, so it goes on to ByCode.
    return nullptr;
}

// The members whose code is one generator call with the accessor code, whatever their flags.
bool ByCode(Generation& g) {
    // These calls ignore the member's Has flags. The accessor code is passed on as asked, except
    // for NewEnum, which always gets -1, and the hash members, which take no code.
    if (g.Is("Compare"))
        g.list().Compare(g.C, g.M, g.L, g.code);
    else if (g.Is("Count"))
        g.list().Count(g.C, g.M, g.L, g.code);
    else if (g.Is("Descending"))
        g.list().Descending(g.C, g.M, g.L, g.code);
    else if (g.Is("Granularity"))
        g.list().Granularity(g.C, g.M, g.L, g.code);
    else if (g.Is("Sorted"))
        g.list().Sorted(g.C, g.M, g.L, g.code);
    else if (g.Is("Unique"))
        g.list().Unique(g.C, g.M, g.L, g.code);
    else if (g.Is("NewEnum"))
        g.list().StdNewEnum(g.C, g.M, g.L, -1);
    else if (g.Is("HashCodeCalc"))
        g.list().HashCodeCalc(g.C, g.M, g.L);
    else if (g.Is("HashTableIndex"))
        g.list().HashTableIndex(g.C, g.M, g.L);
    else if (g.Is("HashTableReBuild"))
        g.list().HashTableReBuild(g.C, g.M, g.L);
    else
        return false;
    return true;
}

// The members with a comment block of their own, written before their code.
bool WithComment(Generation& g) {
    IVXClass& c = g.G;
    const QString& name = g.M.MemberName();
    if (g.Is("Add")) {
        // The comment form takes keyName, the member name made from KeyAs, while the code form
        // takes KeyAs itself.
        if (g.comment)
            g.list().Add(g.C, g.M, g.L, g.keyName, true);
        if (g.Get())
            g.list().Add(g.C, g.M, g.L, g.M.KeyAs(), false);
    } else if (g.Is("BinaryExists") || g.Is("HashExists")) {
        if (g.comment)
            g.list().BinaryExists(g.C, g.M, g.L, name, g.M.KeyAs(), true);
        if (g.Get())
            g.list().BinaryExists(g.C, g.M, g.L, name, g.M.KeyAs(), false);
    } else if (g.Is("Class_Initialize")) {
        if (g.comment)
            c.ClassInitialize(g.C, g.L, true);
        // Class_Initialize, Class_Terminate, List_Method and Method write their code whatever the
        // Get flag. The other members here need it.
        c.ClassInitialize(g.C, g.L, false);
    } else if (g.Is("Class_Terminate")) {
        if (g.comment)
            c.ClassTerminate(g.C, g.L, true);
        c.ClassTerminate(g.C, g.L, false);
    } else if (g.Is("Clear")) {
        if (g.comment)
            c.Clear(g.C, g.M, g.L, ScopeNumber(g.M.ScopeGet), true);
        if (g.Get())
            c.Clear(g.C, g.M, g.L, ScopeNumber(g.M.ScopeGet), false);
    } else if (g.Is("Remove")) {
        const QString type = g.M.ReturnTypeEx();
        if (g.comment)
            g.list().Remove(g.C, g.M, g.L, g.F, g.M.KeyAs(), g.itemName, type, true);
        if (g.Get())
            g.list().Remove(g.C, g.M, g.L, g.F, g.M.KeyAs(), g.itemName, type, false);
    } else if (g.Is("Sort")) {
        if (g.comment)
            g.list().Sort(g.C, g.M, g.L, g.M.KeyAs(), 1, true);
        if (g.Get())
            g.list().Sort(g.C, g.M, g.L, g.M.KeyAs(), 1, false);
    } else if (g.Is("List_Method")) {
        if (g.comment)
            g.list().ListMethod(g.C, g.M, g.L, name, g.M.KeyAs(), ScopeNumber(g.M.ScopeGet), true);
        g.list().ListMethod(g.C, g.M, g.L, name, g.M.KeyAs(), ScopeNumber(g.M.ScopeGet), false);
    } else if (g.Is("Method")) {
        if (g.comment)
            c.StdMethod(g.C, g.M, g.L, name, true);
        c.StdMethod(g.C, g.M, g.L, name, false);
    } else {
        // An unknown base writes nothing, yet CreateProcedure still marks the member as changed.
        return false;
    }
    return true;
}

// Fixed names are tried first, then the Get-only calls, then ByCode, then WithComment. The first
// one that knows the base writes it.
void Dispatch(Generation& g) {
    if (g.Is("Contents")) {
        Contents(g);
    } else if (g.Is("Class_Data") || g.Is("StdProperty")) {
        // At code -1, PropertyCode writes only the comment block, and only when the component
        // wants comments.
        if (g.comment)
            g.M.PropertyCode(g.M.MemberName(), -1, false, false);
        PropertyParts(g, false);
    } else if (g.Is("List_Data")) {
        // This call does not check the comment flag, but PropertyCode writes the comment only when
        // the component's Comment is set, so the effect matches the branch above.
        g.M.PropertyCode(g.M.MemberName(), -1, false, true);
        PropertyParts(g, true);
    } else if (g.Is("Head") || g.Is("Tail")) {
        HeadTail(g, false);
    } else if (g.Is("RemoveHead") || g.Is("RemoveTail")) {
        HeadTail(g, true);
    } else if (g.Is("Key")) {
        Key(g);
    } else if (const auto call = GetOnlyCall(g)) {
        if (g.Get())
            call();
    } else if (!ByCode(g)) {
        WithComment(g);
    }
}

} // namespace

// Writes the member's code into mCodeLines. It takes the generator of the member's effective kind
// and branches on BaseOn, or writes bare declarations when nInterfaceCode is set. On success it
// sets the new and changed flags, so that ClassCodeText hands the buffer out.
void VXMember::CreateProcedure(int32_t WhatPropertyCode, bool nInterfaceCode, bool bClear) {
    const auto component = Component();
    if (!component)
        return;
    try {
        // The kind comes from ClassTypeEx for this member, so it can choose a different generator
        // than the component's own type.
        const ClassType kind = component->ClassTypeEx(*this);
        const auto generator = VXGeneratorRegistry::CreateGenerator(kind);
        // When the kind has no generator, nothing is written and the flags stay as they were.
        if (!generator)
            return;
        Generation g{*component, *this,     *mCodeLines, *generator, WhatPropertyCode, component->Comment(),
                     kind,       QString(), QString(),   QString(),  QString()};
        // A declaration written for an implemented interface uses no key or item: the list kind it takes
        // from the interface says nothing of this component's keys, which a plain class has none of.
        if (IsListKind(kind) && !nInterfaceCode) {
            // If either KeyAs or ItemAs is empty, the component's defaults are loaded first; the
            // names are then made from the values.
            if (mKeyAs.isEmpty() || mItemAs.isEmpty())
                component->LoadKeyDefault();
            mKeyName = modVXCode::modMemberName(mKeyAs);
            mItemName = modVXCode::modMemberName(mItemAs);
            g.keyName = mKeyName;
            g.itemName = mItemName;
            g.F = StripTypeMarks(mMemberName);
        }
        g.base = BaseOn();
        // Without bClear, the new code is added after whatever the buffer already holds.
        if (bClear)
            mCodeLines->Clear();
        modVXCode::FixPropertyAccessors(*this);
        // CreateInterface sets the new and changed flags itself.
        if (nInterfaceCode) {
            CreateInterface(mMemberType, WhatPropertyCode, bClear);
            return;
        }
        Dispatch(g);
    } catch (const vb::Error&) {
        // A failed write clears the error and leaves the flags as they were, so the failure
        // reaches no caller.
        vb::Err().Clear();
        return;
    }
    mNewComponent = true;
    Changed(true);
}

// The buffer is cleared before the generator is looked up, so bClear empties it even when nothing
// is then written.
void VXMember::PropertyCode(const QString&, int32_t WhatPropertyCode, bool bClear, bool) {
    const auto component = Component();
    if (!component)
        return;
    if (bClear)
        mCodeLines->Clear();
    try {
        const ClassType kind = component->ClassTypeEx(*this);
        const auto generator = VXGeneratorRegistry::CreateGenerator(kind);
        if (!generator)
            return;
        // Here the base is stripped of type marks before it is compared, unlike in Dispatch.
        const QString base = StripTypeMarks(BaseOn());
        const QString name = StripTypeMarks(mMemberName);
        const QString returnType = ReturnTypeExAs();
        const int32_t code = WhatPropertyCode;
        // A part is written only if the member has it. Example: code 2 needs HasMemberSet, and
        // code -1 is never present.
        const bool present = (code == 0 && HasMemberFn) || (code == 1 && HasMemberLet) ||
                             (code == 2 && HasMemberSet) || (code == 3 && HasMemberGet);
        // Comment blocks are written only for code -1, and then only when the component wants
        // comments.
        const bool comment = code == -1 && component->Comment();
        // The comment form passes code 1 for Class_Data and StdProperty, and 0 for List_Data.
        // Bases other than these three write nothing.
        if (base == QLatin1String("Class_Data") || base == QLatin1String("StdProperty")) {
            if (present)
                generator->ClassProperty(*this, *mCodeLines, name, returnType, code, false);
            else if (comment)
                generator->ClassProperty(*this, *mCodeLines, name, returnType, 1, true);
        } else if (base == QLatin1String("List_Data")) {
            IVXList& list = ListGenerator(*generator);
            if (present)
                list.ListProperty(*this, *mCodeLines, name, returnType, mKeyAs, mKeyName, code, false);
            else if (comment)
                list.ListProperty(*this, *mCodeLines, name, returnType, mKeyAs, mKeyName, 0, true);
        }
    } catch (const vb::Error&) {
        vb::Err().Clear();
    }
}

void VXMember::CreateInterface(MemberKind MemberType, int32_t nGetLetSet, bool bClear) {
    if (bClear)
        mCodeLines->Clear();
    // Each declaration is a blank line, the procedure's first line, the member marker line and the
    // closing line, with no body between.
    const auto body = [&](int32_t code, const QString& end) {
        mCodeLines->pTxt(0, QString());
        mCodeLines->pTxt(0, ProcedureDeclaration(code));
        mCodeLines->pTxt(0, modVXCode::MemberMarkerLine(*this));
        mCodeLines->pTxt(0, end);
    };
    if (MemberType == MemberKind::Method) {
        // A method is written only when HasMemberGet is set. It closes as a Function when it
        // returns a value, else as a Sub, and its declaration uses code 0.
        if (HasMemberGet)
            body(0, HasReturn() ? QStringLiteral("End Function") : QStringLiteral("End Sub"));
    } else if (MemberType == MemberKind::Property) {
        // -1 writes every part the member has, in the order Let, Set, Get, function. A single code
        // writes only that part, and any other value writes nothing.
        const bool all = nGetLetSet == -1;
        if ((all || nGetLetSet == 1) && HasMemberLet)
            body(1, QStringLiteral("End Property"));
        if ((all || nGetLetSet == 2) && HasMemberSet)
            body(2, QStringLiteral("End Property"));
        if ((all || nGetLetSet == 3) && HasMemberGet)
            body(3, QStringLiteral("End Property"));
        if ((all || nGetLetSet == 0) && HasMemberFn)
            body(0, QStringLiteral("End Function"));
    }
    // The flags are set even when no declaration was written.
    mNewComponent = true;
    Changed(true);
}

QString VXMember::ClassCodeText() {
    // Text is given out once: a second call returns empty until the member is marked changed
    // again.
    if (!mChanged)
        return QString();
    // A member whose status is 0 or below gives empty text, but its flags are still cleared.
    const QString text = mStatus > 0 ? mCodeLines->ClassCodeText() : QString();
    mNewComponent = false;
    mChanged = false;
    return text;
}
