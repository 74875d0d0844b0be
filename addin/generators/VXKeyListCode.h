#pragma once
// The generator of the keyed kinds: hashed collections (1), keyed lists (2) and property bags (5). The
// class-level members forward as those of VXClassCode; the list members write the keyed forms of Add,
// Exists, the list methods and record-field properties, the hash-table routines and the property-bag
// persistence, and forward the rest to the shared template objects.
#include "addin/generators/VXListForwarding.h"

#include <QString>
#include <cstdint>

class VXKeyListCode : public VXListForwarding {
public:
    // The property Key: its comment block, its Get and its Let (which renames the key of record Index).
    // nScopeGet, sItemAs and nScopeLet do not change the text.
    void KeyComment(VXCodeLines& oCodeLines) override;
    void KeyGet(VXMember& oVXMember, VXCodeLines& oCodeLines, const QString& sFunct, const QString& sKeyAs,
                int32_t nScopeGet) override;
    void KeyLet(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                const QString& sFunct, const QString& sKeyAs, const QString& sItemAs,
                int32_t nScopeLet) override;

    // IVXList
    void Add(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines, const QString& sKeyAs,
             bool bComment) override;
    // By the member's base: "BinaryExists" the shared search, "HashExists" the hash lookup, else nothing.
    void BinaryExists(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                      const QString& sFunct, const QString& sKeyAs, bool bComment) override;
    // The hash routines always carry their header comments, whatever the Comment switch says.
    void HashCodeCalc(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines) override;
    void HashTableIndex(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines) override;
    void HashTableReBuild(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines) override;
    // sFunct is the member's name as it stands.
    void ListMethod(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                    const QString& sFunct, const QString& sKeyAs, int32_t nScopeGet, bool bComment) override;
    // Code form by accessor: 0 the Fn function, 1 Let, 2 Set, 3 Get; any other code writes nothing.
    void ListProperty(VXMember& oVXMember, VXCodeLines& oCodeLines, const QString& sFunct,
                      const QString& sRetType, const QString& sKeyAs, const QString& sKey, int32_t nGetLetSet,
                      bool bComment) override;
    // The code form of a hashed collection keeps its hash table sound; every other form is the shared one.
    void Remove(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                const QString& sFunct, const QString& sKeyAs, const QString& sDefMember,
                const QString& sRetType, bool bComment) override;
    // GetLetSetFn 1 writes the Let accessor, any other value the Get accessor; the member is not read.
    void Contents(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                  int32_t GetLetSetFn) override;
    void GetIVXPropertyBag(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines) override;
    void PropIsObject(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines) override;
    void ReadProperty(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines) override;
    void WriteProperty(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines) override;

private:
    void KeyListPropertyGet(VXMember& oVXMember, VXCodeLines& oCodeLines, const QString& sFunct,
                            const QString& sRetType, const QString& sKeyAs, const QString& sKey);
    void KeyListPropertyLetSet(VXMember& oVXMember, VXCodeLines& oCodeLines, const QString& sFunct,
                               const QString& sRetType, const QString& sKeyAs, const QString& sKey,
                               int32_t nGetLetSet);
    void KeyListPropertyFn(VXMember& oVXMember, VXCodeLines& oCodeLines, const QString& sFunct,
                           const QString& sRetType, const QString& sKeyAs, const QString& sKey);
    void HashExists(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                    const QString& sFunct, const QString& sKeyAs, bool bComment);
    // Only the first three arguments are read.
    void HashRemove(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                    const QString& sFunct, const QString& sKeyAs, const QString& sDefMember,
                    const QString& sRetType, bool bComment);
};
