#include "addin/generators/VXKeyListCode.h"

#include "DEMOCODE/VXCollectionEx.h"

#include "GoldenText.h"
#include "ListClassFixture.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

namespace {

using namespace listfixture;

// ---------------------------------------------------------------------------------------------------
// Whole numbers as the generated code computes with them: Integer (16 bits) and Long (32 bits). An
// operation takes the wider of its operands' types and raises Overflow when its result leaves that
// type, as the language does, so a line whose arithmetic can overflow shows here.

struct Overflow : std::runtime_error {
    Overflow() : std::runtime_error("Overflow") {}
};

struct VBInt {
    int64_t value;
    int bits; // 16 Integer, 32 Long

    static VBInt Checked(int64_t value, int bits) {
        const int64_t low = -(int64_t(1) << (bits - 1));
        const int64_t high = (int64_t(1) << (bits - 1)) - 1;
        if (value < low || value > high)
            throw Overflow();
        return {value, bits};
    }
};

VBInt Integer(int64_t v) {
    return VBInt::Checked(v, 16);
}
VBInt Long(int64_t v) {
    return VBInt::Checked(v, 32);
}
VBInt CLng(VBInt a) {
    return Long(a.value);
}
int Wider(VBInt a, VBInt b) {
    return std::max(a.bits, b.bits);
}
VBInt operator+(VBInt a, VBInt b) {
    return VBInt::Checked(a.value + b.value, Wider(a, b));
}
VBInt operator-(VBInt a, VBInt b) {
    return VBInt::Checked(a.value - b.value, Wider(a, b));
}
VBInt operator*(VBInt a, VBInt b) {
    return VBInt::Checked(a.value * b.value, Wider(a, b));
}
VBInt And(VBInt a, VBInt b) {
    return VBInt::Checked(a.value & b.value, Wider(a, b));
}
VBInt Or(VBInt a, VBInt b) {
    return VBInt::Checked(a.value | b.value, Wider(a, b));
}
// Mod keeps the sign of the dividend, as C++'s remainder does.
VBInt Mod(VBInt a, VBInt b) {
    return VBInt::Checked(a.value % b.value, Wider(a, b));
}

// The key's first code units as the static Integer buffer receives them.
std::vector<VBInt> Units(const QString& key, int64_t count) {
    std::vector<VBInt> units;
    for (int64_t i = 0; i < count; ++i)
        units.push_back(Integer(int16_t(key.at(i).unicode())));
    return units;
}

// The generated HashCodeCalc, line by line (kHashCodeLines below are the lines it follows).
int32_t GeneratedHashCode(const QString& key) {
    VBInt strLen = Long(key.size());
    if (strLen.value == 0)
        return 0;
    if (strLen.value > Integer(128).value)
        strLen = Long(128);
    const std::vector<VBInt> Buffer = Units(key, strLen.value);
    VBInt nHashCode = CLng(Buffer[0]) + Integer(17);
    if (nHashCode.value > Integer(32767).value)
        nHashCode = nHashCode - Long(65536);
    nHashCode = And(nHashCode, Long(0x3FFFFFFF));
    for (int64_t i = 2; i <= strLen.value; ++i)
        nHashCode = And(And(nHashCode, Long(0x1FFFFFFF)) * Integer(2) + Buffer[i - 1], Long(0x3FFFFFFF));
    return int32_t(nHashCode.value);
}

const char* const kHashCodeLines[] = {
    "\tstrLen = Len(Key)",
    "\tIf strLen = 0 Then Exit Function  'an empty Key has the HashCode 0",
    "\tIf strLen > 128 Then strLen = 128  'max 128 characters",
    "\tnHashCode = CLng(Buffer(1)) + 17",
    "\tIf nHashCode > 32767 Then nHashCode = nHashCode - 65536  'wrap as an Integer sum does",
    "\tnHashCode = nHashCode And &H3FFFFFFF",
    "\tFor i = 2 To strLen",
    "\t\tnHashCode = ((nHashCode And &H1FFFFFFF) * 2 + Buffer(i)) And &H3FFFFFFF",
    "\tHashCodeCalc = nHashCode",
};

// The same routine as first given ("nHashCode = Buffer(1) + 17" and "(nHashCode * 2 + Buffer(i)) And
// &H3FFFFFFF"), with the buffer an earlier call left behind.
std::array<int16_t, 128> gStaleBuffer{};
int32_t FirstGivenHashCode(const QString& key) {
    int64_t strLen = std::min<int64_t>(key.size(), 128);
    for (int64_t i = 0; i < strLen; ++i)
        gStaleBuffer[i] = int16_t(key.at(i).unicode());
    VBInt nHashCode = Integer(gStaleBuffer[0]) + Integer(17);
    for (int64_t i = 2; i <= strLen; ++i)
        nHashCode = And(nHashCode * Integer(2) + Integer(gStaleBuffer[i - 1]), Long(0x3FFFFFFF));
    return int32_t(nHashCode.value);
}

// ---------------------------------------------------------------------------------------------------
// The hash table of a generated hashed collection, modelled on the lines its routines are generated
// with (the lines kTableLines lists), with Long arithmetic for every slot and size computation.

class HashedCollection {
public:
    struct Record {
        int32_t HashCode = 0;
        int32_t HashIndex = 0;
        QString Key;
    };

    HashedCollection() { HashTableReBuild(mGranularity); }

    int32_t HashTableSize() const { return mHashTableSize; }
    int32_t Capacity() const { return mUBoundDataArr; }
    int32_t Count() const { return mCount; }
    const Record& At(int32_t index) const { return DataArr[index - 1]; }

    bool HashTableIndex(const QString& Key, int32_t& nHashIndex, int32_t& nHashCode) const {
        if (nHashCode == 0)
            nHashCode = GeneratedHashCode(Key);
        VBInt HashTblIndex = Mod(Long(nHashCode), Long(mHashTableSize)) + Integer(1);
        if (HashTblIndex.value < 1)
            throw std::logic_error("slot below 1");
        for (;;) {
            const int32_t DataArrIndex = mHashTable[HashTblIndex.value - 1];
            if (DataArrIndex == 0) {
                nHashIndex = int32_t(HashTblIndex.value);
                return false;
            }
            if (DataArr[DataArrIndex - 1].HashCode == nHashCode &&
                DataArr[DataArrIndex - 1].Key.compare(Key, Qt::CaseInsensitive) == 0) {
                nHashIndex = int32_t(HashTblIndex.value);
                return true;
            }
            HashTblIndex = HashTblIndex + Integer(1);
            if (HashTblIndex.value > mHashTableSize)
                HashTblIndex = Long(1);
        }
    }

    void HashTableReBuild(int32_t NewHashTableSize) {
        mUBoundDataArr = NewHashTableSize;
        DataArr.resize(size_t(mUBoundDataArr));
        mHashTableSize = int32_t(Or(Long(mUBoundDataArr) * Integer(kFillRatio), Integer(1)).value);
        mHashTable.assign(size_t(mHashTableSize), 0);
        for (int32_t i = 1; i <= mCount; ++i) {
            int32_t HashIndex = 0;
            HashTableIndex(DataArr[i - 1].Key, HashIndex, DataArr[i - 1].HashCode);
            DataArr[i - 1].HashIndex = HashIndex;
            mHashTable[HashIndex - 1] = i;
        }
    }

    // Add without Before, After or Index: the new record goes to the end. False for a duplicate.
    bool Add(const QString& Key) {
        if (mCount == mUBoundDataArr)
            HashTableReBuild(int32_t((Long(mUBoundDataArr) + Long(mGranularity)).value));
        int32_t nHashIndex = 0;
        int32_t nHashCode = 0;
        if (HashTableIndex(Key, nHashIndex, nHashCode))
            return false;
        const int32_t Index = int32_t((Long(mCount) + Integer(1)).value);
        mHashTable[nHashIndex - 1] = Index;
        mCount = Index;
        DataArr[Index - 1] = {nHashCode, nHashIndex, Key};
        return true;
    }

    // Remove by key, re-entering the rest of the probe run after the freed slot.
    bool Remove(const QString& Key) {
        int32_t nHashIndex = 0;
        int32_t nHashCode = 0;
        if (mCount == 0 || !HashTableIndex(Key, nHashIndex, nHashCode))
            return false;
        int32_t Index = mHashTable[nHashIndex - 1];
        DataArr.erase(DataArr.begin() + (Index - 1));
        DataArr.emplace_back();
        --mCount;
        for (int32_t i = Index; i <= mCount; ++i)
            mHashTable[DataArr[i - 1].HashIndex - 1] = i;
        mHashTable[nHashIndex - 1] = 0;
        VBInt i = Long(nHashIndex);
        for (;;) {
            i = i + Integer(1);
            if (i.value > mHashTableSize)
                i = Long(1);
            Index = mHashTable[i.value - 1];
            if (Index == 0)
                break;
            mHashTable[i.value - 1] = 0;
            Record& record = DataArr[Index - 1];
            HashTableIndex(record.Key, nHashIndex, record.HashCode);
            mHashTable[nHashIndex - 1] = Index;
            record.HashIndex = nHashIndex;
        }
        return true;
    }

    // The Key Let of a hashed collection as it is generated: refuse a key another record holds, take
    // the new hash code, store the key, rebuild. False when refused.
    bool KeyLet(int32_t Index, const QString& Key) {
        int32_t nHashIndex = 0;
        int32_t nHashCode = 0;
        if (HashTableIndex(Key, nHashIndex, nHashCode) && mHashTable[nHashIndex - 1] != Index)
            return false;
        DataArr[Index - 1].HashCode = nHashCode;
        DataArr[Index - 1].Key = Key;
        HashTableReBuild(mUBoundDataArr);
        return true;
    }

    // The Key Let as first given: empty the old slot, place the new key in the slot its search ends at.
    void FirstGivenKeyLet(int32_t Index, const QString& Key) {
        int32_t nHashIndex = 0;
        int32_t nHashCode = 0;
        mHashTable[DataArr[Index - 1].HashIndex - 1] = 0;
        HashTableIndex(Key, nHashIndex, nHashCode);
        mHashTable[nHashIndex - 1] = Index;
        DataArr[Index - 1].HashCode = nHashCode;
        DataArr[Index - 1].HashIndex = nHashIndex;
        DataArr[Index - 1].Key = Key;
    }

    // The position of a key, or none.
    std::optional<int32_t> Find(const QString& Key) const {
        int32_t nHashIndex = 0;
        int32_t nHashCode = 0;
        if (!HashTableIndex(Key, nHashIndex, nHashCode))
            return std::nullopt;
        return mHashTable[nHashIndex - 1];
    }

    // Every record's slot points back at it, no other slot is taken, every code is its key's code and
    // every key is found at its own record.
    ::testing::AssertionResult Sound() const {
        int32_t taken = 0;
        for (const int32_t slot : mHashTable)
            taken += slot != 0;
        if (taken != mCount)
            return ::testing::AssertionFailure() << taken << " slots taken for " << mCount << " records";
        for (int32_t i = 1; i <= mCount; ++i) {
            const Record& record = DataArr[i - 1];
            if (mHashTable[record.HashIndex - 1] != i)
                return ::testing::AssertionFailure() << "slot of record " << i << " points elsewhere";
            if (record.HashCode != GeneratedHashCode(record.Key))
                return ::testing::AssertionFailure() << "stale hash code in record " << i;
            if (Find(record.Key) != i)
                return ::testing::AssertionFailure() << "key " << record.Key.toStdString() << " not found";
        }
        return ::testing::AssertionSuccess();
    }

private:
    static constexpr int32_t kFillRatio = 2;
    int32_t mGranularity = 128;
    int32_t mUBoundDataArr = 0;
    int32_t mHashTableSize = 0;
    int32_t mCount = 0;
    std::vector<Record> DataArr;
    std::vector<int32_t> mHashTable;
};

// The generated lines that the model above follows, each with its tabs.
const char* const kTableLines[] = {
    "\tIf nHashCode = 0 Then",
    "\t\tnHashCode = HashCodeCalc(Key)",
    "\tHashTblIndex = (nHashCode Mod mHashTableSize) + 1",
    "\t\tIf DataArrIndex = 0 Then",
    "\t\tElseIf DataArr(DataArrIndex).HashCode = nHashCode Then",
    "\t\t\tIf StrComp(DataArr(DataArrIndex).Key, Key, vbTextCompare) = 0 Then",
    "\t\tHashTblIndex = HashTblIndex + 1",
    "\t\tIf HashTblIndex > mHashTableSize Then HashTblIndex = 1",
    "\tmUBoundDataArr = NewHashTableSize",
    "\tmHashTableSize = (mUBoundDataArr * cFillRatio) Or 1",
    "\t\t\tCall HashTableIndex((.Key), HashIndex, .HashCode)",
    "\tIf mCount = mUBoundDataArr Then HashTableReBuild mUBoundDataArr + mGranularity",
    "\tIf HashTableIndex((tmpKey), nHashIndex, nHashCode) Then GoTo BadUnique",
    "\tmHashTable(nHashIndex) = Index",
    "\tmHashTable(nHashIndex) = 0",
    "\t\ti = i + 1",
    "\t\tIf i > mHashTableSize Then i = 1",
    "\t\t\tCall HashTableIndex((.Key), nHashIndex, .HashCode)",
    "\t\t\tIf HashTableIndex((Key), nHashIndex, nHashCode) Then",
    "\t\t\t\tIf mHashTable(nHashIndex) <> Index Then",
    "\t\t\tDataArr(Index).HashCode = nHashCode",
    "\t\t\tHashTableReBuild mUBoundDataArr",
};

// ---------------------------------------------------------------------------------------------------

struct GoldenCase {
    const char* name;
    std::function<void(VXKeyListCode&, ListClass&, VXCodeLines&)> write;
};

std::vector<GoldenCase> GoldenCases() {
    using G = VXKeyListCode&;
    using K = ListClass&;
    using B = VXCodeLines&;
    auto remove = [](G g, K k, B b) {
        g.Remove(k.C(), k.M("Remove"), b, QStringLiteral("Remove"), k.C().ListKeyAs(), k.C().ListDef(),
                 k.M("Remove").ReturnTypeEx(), false);
    };
    return {
        {"hashcodecalc", [](G g, K k, B b) { g.HashCodeCalc(k.C(), k.M("HashCodeCalc"), b); }},
        {"hashtableindex", [](G g, K k, B b) { g.HashTableIndex(k.C(), k.M("HashTableIndex"), b); }},
        {"hashtablerebuild", [](G g, K k, B b) { g.HashTableReBuild(k.C(), k.M("HashTableReBuild"), b); }},
        {"remove_kind1", remove},
        {"remove_kind1_long_key_object_item",
         [=](G g, K k, B b) {
             k.C().ListKeyAs(QStringLiteral("Key As Long"));
             k.M("Item").ReturnType(QStringLiteral("Collection"));
             remove(g, k, b);
         }},
    };
}

class HashGolden : public KeyListTest, public ::testing::WithParamInterface<GoldenCase> {};

TEST_P(HashGolden, WritesTheFrozenText) {
    const GoldenCase& golden = GetParam();
    ListClass keyed(1);
    VXCodeLines lines;
    golden.write(generator, keyed, lines);
    EXPECT_TRUE(goldentext::MatchesGolden(
        QStringLiteral("keylistcode/%1.txt").arg(QLatin1String(golden.name)), lines.ClassCodeText()));
}

INSTANTIATE_TEST_SUITE_P(Routines, HashGolden, ::testing::ValuesIn(GoldenCases()),
                         [](const ::testing::TestParamInfo<GoldenCase>& info) {
                             return std::string(info.param.name);
                         });

using HashTable = KeyListTest;

// The models above follow the generated lines: each line they follow stands in the text.
TEST_F(HashTable, ModelsFollowTheGeneratedLines) {
    ListClass keyed(1);
    VXCodeLines code;
    generator.HashCodeCalc(keyed.C(), keyed.M("HashCodeCalc"), code);
    const QStringList hashCode = Lines(code);
    qsizetype from = 0;
    for (const char* line : kHashCodeLines) {
        SCOPED_TRACE(line);
        const qsizetype at = hashCode.indexOf(QString::fromLatin1(line), from);
        ASSERT_GE(at, 0) << "not in order in the generated HashCodeCalc";
        from = at + 1;
    }
    VXCodeLines table;
    generator.HashTableIndex(keyed.C(), keyed.M("HashTableIndex"), table);
    generator.HashTableReBuild(keyed.C(), keyed.M("HashTableReBuild"), table);
    generator.Add(keyed.C(), keyed.M("Add"), table, keyed.C().ListKeyAs(), false);
    generator.Remove(keyed.C(), keyed.M("Remove"), table, QStringLiteral("Remove"), keyed.C().ListKeyAs(),
                     keyed.C().ListDef(), QStringLiteral("Variant"), false);
    generator.KeyLet(keyed.C(), keyed.M("Key"), table, QStringLiteral("Key"), keyed.C().ListKeyAs(),
                     keyed.C().ListDefAs(), 2);
    const QStringList text = Lines(table);
    for (const char* line : kTableLines)
        EXPECT_TRUE(text.contains(QString::fromLatin1(line))) << line;
}

TEST_F(HashTable, WorkedExamplesHold) {
    EXPECT_EQ(GeneratedHashCode(QStringLiteral("abc")), 751);
    EXPECT_EQ(GeneratedHashCode(QStringLiteral("ABC")), 527);
    EXPECT_EQ(GeneratedHashCode(QStringLiteral("a")), 114);

    HashedCollection collection;
    EXPECT_EQ(collection.HashTableSize(), 257);
    int32_t slot = 0;
    int32_t code = 0;
    EXPECT_FALSE(collection.HashTableIndex(QStringLiteral("abc"), slot, code));
    EXPECT_EQ(code, 751);
    EXPECT_EQ(slot, 238);

    // "abc" and "ABC" are two keys; a key equal but for case with the same code is the same key.
    EXPECT_TRUE(collection.Add(QStringLiteral("abc")));
    EXPECT_TRUE(collection.Add(QStringLiteral("ABC")));
    EXPECT_FALSE(collection.Add(QStringLiteral("abc")));
    const QString upper = QStringLiteral("A") + QString(25, u'b');
    const QString lower = QStringLiteral("a") + QString(25, u'b');
    EXPECT_EQ(GeneratedHashCode(upper), GeneratedHashCode(lower));
    EXPECT_TRUE(collection.Add(upper));
    EXPECT_FALSE(collection.Add(lower));
    EXPECT_TRUE(collection.Sound());
}

TEST_F(HashTable, TheHundredAndTwentyNinthAddGrowsTheTable) {
    HashedCollection collection;
    for (int32_t i = 1; i <= 128; ++i)
        ASSERT_TRUE(collection.Add(QStringLiteral("key%1").arg(i)));
    EXPECT_EQ(collection.Capacity(), 128);
    EXPECT_EQ(collection.HashTableSize(), 257);
    ASSERT_TRUE(collection.Add(QStringLiteral("key129")));
    EXPECT_EQ(collection.Capacity(), 256);
    EXPECT_EQ(collection.HashTableSize(), 513);
    EXPECT_TRUE(collection.Sound());
}

// Keys that agree in their first 128 characters share a code and a run and are told apart by text.
TEST_F(HashTable, LongKeysShareACodeButStayApart) {
    const QString stem(128, u'x');
    HashedCollection collection;
    for (const char* tail : {"1", "2", "3"})
        ASSERT_TRUE(collection.Add(stem + QLatin1String(tail)));
    EXPECT_EQ(collection.At(1).HashCode, collection.At(3).HashCode);
    EXPECT_TRUE(collection.Sound());
}

// No step of the generated hash code overflows, and it gives the collection's codes for every key:
// the first code unit in the range where its 16-bit sum wraps, one-unit keys whose sum is negative,
// keys whose running code reaches 2^30, random keys over the whole 16-bit range, and the empty key.
TEST_F(HashTable, HashCodeNeverOverflowsAndMatchesTheCollection) {
    std::vector<QString> keys = {QStringLiteral("gujhfmevQqOpkUkpxjgZILvNYGAAAAAa"), QString(),
                                 QStringLiteral("abc"), QString(200, u'\xFFFF')};
    for (const char16_t unit : {u'\x7FEE', u'\x7FEF', u'\x7FF5', u'\x7FFF', u'\x8000', u'\xC000', u'\xFFEE',
                                u'\xFFEF', u'\xFFFF', u'\0'}) {
        keys.emplace_back(QChar(unit));
        keys.push_back(QChar(unit) + QStringLiteral("tail"));
    }
    QRandomGenerator random(20261214);
    for (int n = 0; n < 2000; ++n) {
        QString key;
        const int length = int(random.bounded(1, 160));
        for (int i = 0; i < length; ++i)
            key += QChar(char16_t(random.bounded(0x10000)));
        keys.push_back(key);
    }
    for (const QString& key : keys) {
        int32_t code = 0;
        ASSERT_NO_THROW(code = GeneratedHashCode(key)) << key.size();
        EXPECT_EQ(code, vxdemo::VXCollectionEx::HashCodeCalc(key));
        EXPECT_GE(code, 0);
        EXPECT_LE(code, 0x3FFFFFFF);
    }
    EXPECT_EQ(GeneratedHashCode(QString()), 0);

    // The long key of the collection's tests is stored and found.
    HashedCollection collection;
    EXPECT_TRUE(collection.Add(QStringLiteral("gujhfmevQqOpkUkpxjgZILvNYGAAAAAa")));
    EXPECT_TRUE(collection.Add(QString(QChar(u'\x8000'))));
    EXPECT_TRUE(collection.Sound());
}

// Where the routine as first given does not overflow, it computes the same codes; where it does, the
// model shows it, so the checks above would catch an overflowing line.
TEST_F(HashTable, FirstGivenRoutineAgreesWhereItDoesNotOverflow) {
    EXPECT_THROW(FirstGivenHashCode(QStringLiteral("gujhfmevQqOpkUkpxjgZILvNYGAAAAAa")), Overflow);
    EXPECT_THROW(FirstGivenHashCode(QString(QChar(u'\x7FF0'))), Overflow);
    EXPECT_LT(FirstGivenHashCode(QString(QChar(u'\x8000'))), 0);
    FirstGivenHashCode(QStringLiteral("a"));
    EXPECT_EQ(FirstGivenHashCode(QString()), 114) << "the empty key reads what the last call left";

    QRandomGenerator random(7);
    int compared = 0;
    for (int n = 0; n < 2000; ++n) {
        QString key;
        const int length = int(random.bounded(2, 40));
        for (int i = 0; i < length; ++i)
            key += QChar(char16_t(random.bounded(0x20, 0x7F)));
        try {
            const int32_t first = FirstGivenHashCode(key);
            EXPECT_EQ(first, GeneratedHashCode(key)) << key.toStdString();
            ++compared;
        } catch (const Overflow&) {
        }
    }
    EXPECT_GT(compared, 100);
}

// Removing keys anywhere in their probe runs leaves every other key findable.
TEST_F(HashTable, RemoveKeepsEveryRunIntact) {
    HashedCollection collection;
    std::vector<QString> keys;
    for (int32_t i = 0; i < 120; ++i) {
        keys.push_back(QStringLiteral("k%1").arg(i * 257));
        ASSERT_TRUE(collection.Add(keys.back()));
    }
    QRandomGenerator random(3);
    while (!keys.empty()) {
        const size_t at = size_t(random.bounded(quint32(keys.size())));
        ASSERT_TRUE(collection.Remove(keys[at]));
        keys.erase(keys.begin() + qsizetype(at));
        ASSERT_TRUE(collection.Sound());
        for (const QString& key : keys)
            ASSERT_TRUE(collection.Find(key).has_value()) << key.toStdString();
    }
    EXPECT_EQ(collection.Count(), 0);
}

// Two keys of one run: the key at the run's head renamed. As first given the other key is lost; as
// generated every key stays findable, a key another record holds is refused, and a record may take
// its own key again.
TEST_F(HashTable, KeyLetKeepsEveryKeyFindable) {
    // Two keys with the same home slot among 257.
    QString first;
    QString second;
    for (int32_t i = 0; !second.size(); ++i) {
        const QString candidate = QStringLiteral("key%1").arg(i);
        for (int32_t j = 0; j < i && !second.size(); ++j) {
            const QString other = QStringLiteral("key%1").arg(j);
            if (GeneratedHashCode(other) % 257 == GeneratedHashCode(candidate) % 257) {
                first = other;
                second = candidate;
            }
        }
    }
    // A new key whose home slot is another, so that the old slot stays empty as first given.
    QString renamed = QStringLiteral("renamed");
    while (GeneratedHashCode(renamed) % 257 == GeneratedHashCode(first) % 257)
        renamed += u'x';

    HashedCollection asFirstGiven;
    asFirstGiven.Add(first);
    asFirstGiven.Add(second);
    asFirstGiven.FirstGivenKeyLet(1, renamed);
    EXPECT_FALSE(asFirstGiven.Find(second).has_value());

    HashedCollection generated;
    generated.Add(first);
    generated.Add(second);
    EXPECT_TRUE(generated.KeyLet(1, renamed));
    EXPECT_TRUE(generated.Sound());
    EXPECT_EQ(generated.Find(second), 2);
    EXPECT_EQ(generated.Find(renamed), 1);
    EXPECT_FALSE(generated.Find(first).has_value());

    EXPECT_FALSE(generated.KeyLet(1, second));
    EXPECT_EQ(generated.At(1).Key, renamed);
    EXPECT_TRUE(generated.KeyLet(2, second));
    EXPECT_TRUE(generated.KeyLet(1, renamed.toUpper()));
    EXPECT_TRUE(generated.Sound());
    EXPECT_EQ(generated.Find(renamed.toUpper()), 1);
}

// The hashed collection's Remove is its own in code form, and routed through the interface.
TEST_F(HashTable, HashedRemoveIsReachedThroughTheInterface) {
    ListClass keyed(1);
    VXCodeLines lines;
    IVXList& list = generator;
    list.Remove(keyed.C(), keyed.M("Remove"), lines, QStringLiteral("Remove"), keyed.C().ListKeyAs(),
                keyed.C().ListDef(), QStringLiteral("Variant"), false);
    EXPECT_TRUE(
        goldentext::MatchesGolden(QStringLiteral("keylistcode/remove_kind1.txt"), lines.ClassCodeText()));
}

} // namespace
