#pragma once
// The argument list of one member, with the member's return type kept as one extra last record.
// Names and types are stored as written, marks included ("x?" refers to member x of the same class,
// "()" makes an array, "*" marks a fixed argument of a standard member); they are resolved only when
// a declaration is printed.
#include "addin/model/design/VXKeyedList.h"

#include <QString>
#include <cstdint>
#include <memory>

class VXComponent;
class VXMember;

struct VXArgumentsRecord {
    int16_t AsArray = 0;
    int16_t AsByVal = 0;
    int16_t AsOptional = 0;
    int16_t AsParamArray = 0;
    QString Default;
    QString Item; // the data type
    QString Key;  // the argument's name
};

class VXArguments : public VXKeyedList<VXArgumentsRecord> {
public:
    VXArguments();

    QString ClassName() const { return ClassNameOf(QStringLiteral("VXArguments")); }

    // Stores the texts as given (no array-suffix handling); the position, or 0 when refused.
    int32_t AddItem(const QString& Item, const QString& Key, int16_t iByVal = 0, int16_t iOptional = 0,
                    int16_t iParamArray = 0, int16_t iArray = 0, const QString& sDefault = QString(),
                    int32_t Index = 0);
    int32_t Add(ItemType, const QString&, int32_t = 0) = delete;

    void CopyFrom(const VXArguments& oOriginal, bool bChanged = false);
    vb::Variant CopyItemValue(int32_t Index, int32_t ItemNumber) const override;

    // Per record, by position or key; a missing record ignores a write and reads 0 or "".
    int16_t AsArray(const vb::Variant& vKeyIndex);
    void AsArray(const vb::Variant& vKeyIndex, int16_t value);
    int16_t AsByVal(const vb::Variant& vKeyIndex);
    void AsByVal(const vb::Variant& vKeyIndex, int16_t value);
    int16_t AsOptional(const vb::Variant& vKeyIndex);
    void AsOptional(const vb::Variant& vKeyIndex, int16_t value);
    int16_t AsParamArray(const vb::Variant& vKeyIndex);
    void AsParamArray(const vb::Variant& vKeyIndex, int16_t value);
    QString AsDefault(const vb::Variant& vKeyIndex);
    void AsDefault(const vb::Variant& vKeyIndex, const QString& value);

    std::weak_ptr<VXComponent> VXComponentPtr() const { return mVXComponentPtr; }
    void VXComponentPtr(std::weak_ptr<VXComponent> value) { mVXComponentPtr = std::move(value); }
    QString MemberName() const { return mMemberName; }
    void MemberName(const QString& value) { mMemberName = value; }

    bool HasArguments();
    // The last record is the return type; True is kept only while the list holds a record, and False
    // takes the return record out.
    bool HasReturn();
    void HasReturn(bool bHasReturn);

    // Declaration texts: the plain form keeps the marks, the expanded form resolves them.
    QString Argument(int32_t Index);
    QString ArgumentEx(int32_t Index);
    QString Arguments();
    void Arguments(const QString& sNewArgs);
    QString ArgumentsEx();
    QString Parameters();

    QString ReturnType();
    void ReturnType(const QString& sReturnType);
    QString ReturnTypeEx(bool bAs = false);
    QString ReturnDataType(bool bAs = false);
    QString ArgDataType(int32_t Index, bool bAs = false);

    // Whether the other list holds the same records, as written, with the same return record.
    bool SameRecords(const VXArguments& oOther) const;
    // Whether any record's name or type text holds sName (any case): the members a placeholder or a
    // type may name are found by it.
    bool Mentions(const QString& sName) const;
    // The members the placeholders of the records name ("Age?", "*Key?"), the list's own member left
    // out: the members its declarations follow.
    QStringList PlaceholderNames() const;

    void Interface_AddPrefix(const QString& sPrefix);
    void SubstituteArguments(const QString& sBaseOn);

protected:
    ItemType ItemOf(const VXArgumentsRecord& record) const override;
    void StoreItem(VXArgumentsRecord& record, ItemType NewItem) override;
    void StoreKey(VXArgumentsRecord& record, const QString& NewKey) override;
    void RemovingAt(int32_t Index) override;
    void ClearRest() override { mHasReturn = false; }
    void ChangedWritten() override;
    int32_t SortedSearchHigh() const override { return mHasReturn ? mCount - 1 : mCount; }

private:
    VXArgumentsRecord* RecordOf(const vb::Variant& vKeyIndex);
    // An argument named after a property stands for it, as its placeholder, only while declared under
    // sName as the placeholder would declare it, array mark included: one of its own type or mark
    // keeps them, or its heads would change.
    bool DeclaredAsProperty(VXComponent& oComponent, const QString& sName, const VXArgumentsRecord& record,
                            const VXMember& oProperty) const;
    QString ArgumentText(int32_t Index, bool bExpanded);
    void AddArgumentText(QStringView sText, int32_t Index);
    VXArgumentsRecord ParseArgument(QStringView sText) const;
    int32_t AddRecordIgnoringErrors(VXArgumentsRecord record, int32_t Index);
    void AddAlways(VXArgumentsRecord record, int32_t Index);
    int32_t LastArgument() const { return mHasReturn ? mCount - 1 : mCount; }
    QString ChosenType(const VXArgumentsRecord& record) const;
    QString ResolvedType(int32_t Index, bool bAs);

    std::weak_ptr<VXComponent> mVXComponentPtr;
    bool mHasReturn = false;
    QString mMemberName;
};
