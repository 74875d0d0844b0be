#pragma once
// The aspects only list classes have. Same conventions as IVXClass: lines are appended to the buffer,
// nothing is returned, arguments are never changed. Parameter names are kept as declared: Sorted's
// nScopeGet and Unique's nScopeLet receive the accessor code, SortBy's nScopeLet the Get scope.
// A list generator implements both interfaces; a caller holding its IVXClass reaches this one by
// dynamic_cast.
#include "platform/runtime/StandardErrors.h"

#include <QString>
#include <cstdint>

class VXComponent;
class VXMember;
class VXCodeLines;

class IVXList {
public:
    virtual ~IVXList() = default;

    // sKeyAs is the key's name in the comment call and the key field's declaration in the code call.
    virtual void Add(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                     const QString& sKeyAs, bool bComment) = 0;
    virtual void BinaryExists(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                              const QString& sFunct, const QString& sKeyAs, bool bComment) = 0;
    virtual void Compare(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                         int32_t nGetLetSet) = 0;
    virtual void Count(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                       int32_t nGetLetSet) = 0;
    virtual void DataNull(VXComponent& oVXComponent, VXCodeLines& oCodeLines) = 0;
    virtual void Descending(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                            int32_t nGetLetSet) = 0;
    virtual void Granularity(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                             int32_t nGetLetSet) = 0;
    virtual void HashCodeCalc(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines) = 0;
    virtual void HashTableIndex(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines) = 0;
    virtual void HashTableReBuild(VXComponent& oVXComponent, VXMember& oVXMember,
                                  VXCodeLines& oCodeLines) = 0;
    // sPos is "1" for the head and "mCount" for the tail.
    virtual void HeadTailProperty(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                                  const QString& sFunct, const QString& sPos, const QString& sMemberAs,
                                  int32_t nGetLetSet, bool bComment) = 0;
    virtual void ListMethod(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                            const QString& sFunct, const QString& sKeyAs, int32_t nScopeGet,
                            bool bComment) = 0;
    virtual void ListProperty(VXMember& oVXMember, VXCodeLines& oCodeLines, const QString& sFunct,
                              const QString& sRetType, const QString& sKeyAs, const QString& sKey,
                              int32_t nGetLetSet, bool bComment) = 0;
    virtual void StdNewEnum(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                            int32_t nGetLetSet) = 0;
    virtual void Remove(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                        const QString& sFunct, const QString& sKeyAs, const QString& sDefMember,
                        const QString& sRetType, bool bComment) = 0;
    virtual void RemoveHeadTail(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                                const QString& sFunct, const QString& sPos, const QString& sMemberAs,
                                int32_t nGetLetSet, bool bComment) = 0;
    virtual void Sort(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                      const QString& sMemberAs, int32_t nGetLetSet, bool bComment) = 0;
    virtual void Sorted(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                        int32_t nScopeGet) = 0;
    virtual void SortBy(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                        int32_t nScopeLet) = 0;
    virtual void Unique(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                        int32_t nScopeLet) = 0;
    // GetLetSetFn: 1 the Let accessor, any other value the Get accessor.
    virtual void Contents(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                          int32_t GetLetSetFn) = 0;
    virtual void GetIVXPropertyBag(VXComponent& oVXComponent, VXMember& oVXMember,
                                   VXCodeLines& oCodeLines) = 0;
    virtual void PropIsObject(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines) = 0;
    virtual void ReadProperty(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines) = 0;
    virtual void WriteProperty(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines) = 0;

    // The property Key, which only the keyed kinds have: its comment block, its Get and its Let. A list
    // generator without keys refuses them as an object refuses a member it lacks.
    virtual void KeyComment(VXCodeLines& /*oCodeLines*/) { Unsupported(QStringLiteral("KeyComment")); }
    virtual void KeyGet(VXMember& /*oVXMember*/, VXCodeLines& /*oCodeLines*/, const QString& /*sFunct*/,
                        const QString& /*sKeyAs*/, int32_t /*nScopeGet*/) {
        Unsupported(QStringLiteral("KeyGet"));
    }
    virtual void KeyLet(VXComponent& /*oVXComponent*/, VXMember& /*oVXMember*/, VXCodeLines& /*oCodeLines*/,
                        const QString& /*sFunct*/, const QString& /*sKeyAs*/, const QString& /*sItemAs*/,
                        int32_t /*nScopeLet*/) {
        Unsupported(QStringLiteral("KeyLet"));
    }

private:
    [[noreturn]] static void Unsupported(const QString& sMember) {
        vb::RaiseStandardError(vb::StandardError::ObjectDoesNotSupport, QStringLiteral("IVXList"), sMember);
    }
};
