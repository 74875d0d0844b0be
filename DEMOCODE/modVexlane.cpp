#include "DEMOCODE/modVexlane.h"

#include "platform/runtime/FileReplacing.h"
#include "platform/runtime/VBError.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>

namespace vxdemo::modVexlane {

namespace {

using vb::Variant;
using vb::VariantArray;
using vb::VarType;

constexpr int16_t kArrayBit = 0x2000;
constexpr int64_t kGrowthStep = 32768;
// The growth step of the catch-all branch for element types beyond the platform's.
constexpr int64_t kCatchAllGrowthStep = 4096;
constexpr int16_t kHighestElementType = 8209;
constexpr int16_t kVariantElementSize = 16;
constexpr int16_t kStringElementSize = 4;
constexpr int16_t kEmptyBagMarker = -9999;
constexpr int32_t kFirstBagBufferBound = 65536;
// Arrays nested deeper stop the read or write, as the platform's stack would run out.
constexpr int kMaxNesting = 1000;

constexpr int64_t kLongMax = std::numeric_limits<int32_t>::max();

constexpr int16_t code(VarType type) {
    return static_cast<int16_t>(type);
}

int16_t lowWord(int32_t value) {
    return static_cast<int16_t>(static_cast<uint32_t>(value) & 0xFFFFu);
}
int16_t highWord(int32_t value) {
    return static_cast<int16_t>(static_cast<uint32_t>(value) >> 16);
}

int32_t longFrom(int16_t low, int16_t high) {
    return static_cast<int32_t>((static_cast<uint32_t>(static_cast<uint16_t>(high)) << 16) |
                                static_cast<uint16_t>(low));
}

// The stream's bytes are little-endian within each word and across words; these two move a byte run
// between that order and a word run, whatever the host's order.
void bytesToWords(const uint8_t* bytes, size_t count, int16_t* words) {
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(words, bytes, count);
        if (count % 2)
            words[count / 2] = static_cast<int16_t>(bytes[count - 1]);
    } else {
        for (size_t i = 0; i < count; i += 2) {
            const uint16_t high = i + 1 < count ? bytes[i + 1] : 0;
            words[i / 2] = static_cast<int16_t>(bytes[i] | (high << 8));
        }
    }
}

void wordsToBytes(const int16_t* words, size_t count, uint8_t* bytes) {
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(bytes, words, count);
    } else {
        for (size_t i = 0; i < count; ++i)
            bytes[i] = static_cast<uint8_t>(static_cast<uint16_t>(words[i / 2]) >> (8 * (i % 2)));
    }
}

template <typename T> T loadLittle(const uint8_t* bytes) {
    using Raw = std::conditional_t<
        sizeof(T) == 1, uint8_t,
        std::conditional_t<sizeof(T) == 2, uint16_t, std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>>>;
    Raw raw = 0;
    for (size_t i = 0; i < sizeof(T); ++i)
        raw |= static_cast<Raw>(static_cast<Raw>(bytes[i]) << (8 * i));
    return std::bit_cast<T>(raw);
}

template <typename T> void storeLittle(T value, uint8_t* bytes) {
    using Raw = std::conditional_t<
        sizeof(T) == 1, uint8_t,
        std::conditional_t<sizeof(T) == 2, uint16_t, std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>>>;
    const Raw raw = std::bit_cast<Raw>(value);
    for (size_t i = 0; i < sizeof(T); ++i)
        bytes[i] = static_cast<uint8_t>(raw >> (8 * i));
}

bool isValueType(int16_t type) {
    switch (type) {
    case code(VarType::Integer):
    case code(VarType::Long):
    case code(VarType::Single):
    case code(VarType::Double):
    case code(VarType::Currency):
    case code(VarType::Date):
    case code(VarType::Error):
    case code(VarType::Boolean):
    case code(VarType::Byte):
        return true;
    default:
        return false;
    }
}

bool isNumericArrayType(int16_t elementType) {
    return isValueType(elementType) && elementType != code(VarType::Error);
}

// The value of a scalar item of a value type, from its data bytes made up with zeros to eight.
Variant scalarFromBytes(int16_t type, const uint8_t* bytes) {
    switch (type) {
    case code(VarType::Integer):
        return Variant(loadLittle<int16_t>(bytes));
    case code(VarType::Long):
        return Variant(loadLittle<int32_t>(bytes));
    case code(VarType::Single):
        return Variant(loadLittle<float>(bytes));
    case code(VarType::Double):
        return Variant(loadLittle<double>(bytes));
    case code(VarType::Currency):
        return Variant(vb::CurrencyValue{loadLittle<int64_t>(bytes)});
    case code(VarType::Date):
        return Variant(vb::DateValue{loadLittle<double>(bytes)});
    case code(VarType::Error):
        return Variant(vb::ErrorValue{loadLittle<int32_t>(bytes)});
    case code(VarType::Boolean):
        return Variant(loadLittle<int16_t>(bytes) != 0);
    case code(VarType::Byte):
        return Variant(bytes[0]);
    default:
        return Variant();
    }
}

[[noreturn]] void typeMismatch() {
    throw vb::Error(13, vb::DefaultErrorSource(), QStringLiteral("Type mismatch"));
}
[[noreturn]] void subscriptOutOfRange() {
    throw vb::Error(9, vb::DefaultErrorSource(), QStringLiteral("Subscript out of range"));
}

// An element of an Error array as the platform stores a value assigned into one; an element that was
// never set is Empty and becomes 0.
int32_t errorElement(const Variant& v) {
    if (auto e = v.get_if<vb::ErrorValue>())
        return e->code;
    if (v.isEmpty())
        return 0;
    typeMismatch();
}

// Element i (0-based) of an array kept as Variants; elements the array does not carry count as never
// set.
const Variant& elementOf(const VariantArray& array, int64_t i) {
    static const Variant empty;
    return i < static_cast<int64_t>(array.elements.size()) ? array.elements[static_cast<size_t>(i)] : empty;
}

// Packed elements are in the host's byte order, the stream's are little-endian; this turns a run of
// elements of `size` bytes from one order into the other.
void swapToLittle(uint8_t* bytes, size_t count, size_t size) {
    if constexpr (std::endian::native == std::endian::big) {
        for (size_t at = 0; at + size <= count; at += size)
            std::reverse(bytes + at, bytes + at + size);
    }
}

// The block of a typed array as the stream carries it, element size times count bytes from `out`:
// a packed array's memory as it is, the elements it does not carry 0. Objects are never stored, so
// their slots hold zeros, as do the types without a value form here.
void fillBlock(const VariantArray& array, int64_t count, int64_t bytes, uint8_t* out) {
    if (array.isPacked()) {
        const std::span<const std::byte> packed = array.data();
        const size_t held = std::min(packed.size(), static_cast<size_t>(bytes));
        if (held)
            std::memcpy(out, packed.data(), held);
        std::memset(out + held, 0, static_cast<size_t>(bytes) - held);
        swapToLittle(out, held, VariantArray::packedSize(array.elementType));
        return;
    }
    if (array.elementType != VarType::Error) {
        std::memset(out, 0, static_cast<size_t>(bytes));
        return;
    }
    for (int64_t i = 0; i < count; ++i, out += 4)
        storeLittle(errorElement(elementOf(array, i)), out);
}

// A scalar's data as the item carries it, little-endian; the result is its size in bytes, 0 for the
// types that carry no data.
int16_t scalarData(const Variant& value, uint8_t* data) {
    if (auto v = value.asInteger()) {
        storeLittle(*v, data);
        return 2;
    }
    if (auto b = value.get_if<bool>()) {
        storeLittle<int16_t>(*b ? -1 : 0, data);
        return 2;
    }
    if (auto l = value.asLong()) {
        storeLittle(*l, data);
        return 4;
    }
    if (auto f = value.get_if<float>()) {
        storeLittle(*f, data);
        return 4;
    }
    if (auto e = value.get_if<vb::ErrorValue>()) {
        storeLittle(e->code, data);
        return 4;
    }
    if (auto d = value.get_if<double>()) {
        storeLittle(*d, data);
        return 8;
    }
    if (auto c = value.get_if<vb::CurrencyValue>()) {
        storeLittle(c->scaled, data);
        return 8;
    }
    if (auto t = value.get_if<vb::DateValue>()) {
        storeLittle(t->days, data);
        return 8;
    }
    if (auto y = value.get_if<uint8_t>()) {
        data[0] = *y;
        return 1;
    }
    return 0;
}

// Ends the item being written, as any run-time error ends the platform's routine.
struct WriteStopped {};

class Writer {
public:
    Writer(WordBuffer& buffer, int32_t& upperBound, int32_t& index)
        : buffer_(buffer), upperBound_(upperBound), index_(index) {}

    // One item; a failure ends this item only (the elements of a Variant array are items of their own).
    bool item(const Variant& value, int depth) {
        try {
            if (const VariantArray* array = value.asArray()) {
                if (depth >= kMaxNesting)
                    throw WriteStopped{};
                return writeArray(*array, depth);
            }
            writeScalar(value);
            return true;
        } catch (const WriteStopped&) {
        } catch (const vb::Error&) {
        } catch (const std::bad_alloc&) {
        } catch (const std::length_error&) {
        }
        return false;
    }

private:
    // Makes room for `words` more words after Index, growing by the step plus `extra`.
    void room(int64_t words, int64_t extra, int64_t step = kGrowthStep) {
        if (upperBound_ > int64_t(index_) + words)
            return;
        const int64_t grown = int64_t(upperBound_) + step + extra;
        if (grown > kLongMax || grown < 0)
            throw WriteStopped{};
        upperBound_ = static_cast<int32_t>(grown);
        buffer_.resize(static_cast<size_t>(grown) + 1, 0);
    }

    int16_t* claim(int64_t words) {
        if (index_ < 0 || int64_t(index_) + words > static_cast<int64_t>(buffer_.size()))
            throw WriteStopped{};
        return buffer_.data() + index_;
    }

    void put(std::initializer_list<int16_t> words) {
        std::copy(words.begin(), words.end(), claim(static_cast<int64_t>(words.size())));
        index_ += static_cast<int32_t>(words.size());
    }

    void putLong(int32_t value) { put({lowWord(value), highWord(value)}); }

    void putUnits(const QString& text) {
        const int64_t length = text.size();
        if (length == 0)
            return;
        std::memcpy(claim(length), text.utf16(), static_cast<size_t>(length) * 2);
        index_ += static_cast<int32_t>(length);
    }

    void putBytes(const uint8_t* bytes, int64_t count) {
        const int64_t words = (count + 1) / 2;
        if (count == 0)
            return;
        bytesToWords(bytes, static_cast<size_t>(count), claim(words));
        index_ += static_cast<int32_t>(words);
    }

    void writeEmptyMark() {
        room(2, 0);
        put({0, 0});
    }

    void writeScalar(const Variant& value) {
        const int16_t type = static_cast<int16_t>(value.varType());
        if (const QString* text = value.asString()) {
            const int64_t length = text->size();
            if (length > kLongMax)
                throw WriteStopped{};
            room(length + 4, length);
            put({type, 0});
            putLong(static_cast<int32_t>(length));
            putUnits(*text);
            return;
        }
        if (value.isObject()) {
            writeEmptyMark();
            return;
        }
        uint8_t data[8] = {};
        const int16_t size = scalarData(value, data);
        const int64_t dataWords = (size + 1) / 2;
        room(dataWords + 2, 0);
        put({type, size});
        putBytes(data, size);
    }

    bool writeArray(const VariantArray& array, int depth) {
        // Arrays without storage and arrays of more than one dimension are outside the format.
        if (array.lowerBounds.size() != 1 || array.upperBounds.size() != 1) {
            writeEmptyMark();
            return true;
        }
        const int32_t lower = array.lowerBounds[0];
        const int32_t upper = array.upperBounds[0];
        const int64_t count = int64_t(upper) - lower + 1;
        if (count < 0 || count > kLongMax) {
            writeEmptyMark();
            return true;
        }
        const int32_t elementType = static_cast<int32_t>(array.elementType);
        if (elementType > kHighestElementType || elementType < 0) {
            room(2, 0, kCatchAllGrowthStep);
            put({0, 0});
            return true;
        }
        const int16_t type = static_cast<int16_t>(elementType | kArrayBit);
        const int16_t size = arrayElementSize(array.elementType);
        const auto header = [&] {
            put({type, size, lowWord(static_cast<int32_t>(count)), highWord(static_cast<int32_t>(count)),
                 lowWord(lower), highWord(lower), lowWord(upper), highWord(upper)});
        };

        if (elementType == code(VarType::String)) {
            room(8, 0);
            header();
            for (int64_t i = 0; i < count; ++i) {
                const QString text = elementOf(array, i).toString();
                const int64_t length = text.size();
                room(length + 2, length);
                putLong(static_cast<int32_t>(length));
                putUnits(text);
            }
            return true;
        }
        if (elementType == code(VarType::Variant)) {
            room(8, 0);
            header();
            bool whole = true;
            for (int64_t i = 0; i < count; ++i)
                whole = item(elementOf(array, i), depth + 1) && whole;
            return whole;
        }
        const int64_t bytes = int64_t(size) * count;
        if (bytes > kLongMax)
            throw WriteStopped{};
        const int64_t blockWords = (bytes + 1) / 2;
        room(8 + blockWords, blockWords);
        header();
        if (bytes == 0)
            return true;
        int16_t* block = claim(blockWords);
        if constexpr (std::endian::native == std::endian::little) {
            // The words' memory is the stream's byte order here: the elements go straight into it.
            block[blockWords - 1] = 0;
            fillBlock(array, count, bytes, reinterpret_cast<uint8_t*>(block));
        } else {
            std::vector<uint8_t> staged(static_cast<size_t>(bytes));
            fillBlock(array, count, bytes, staged.data());
            bytesToWords(staged.data(), staged.size(), block);
        }
        index_ += static_cast<int32_t>(blockWords);
        return true;
    }

    WordBuffer& buffer_;
    int32_t& upperBound_;
    int32_t& index_;
};

class Reader {
public:
    explicit Reader(std::span<const int16_t> words)
        : words_(words), elementBudget_(static_cast<int64_t>(words.size()) / 2) {}

    // One item; a failure ends this item only and gives what it had built.
    Variant item(int32_t& index, int depth) {
        if (!fits(index, 2))
            return Variant();
        const int16_t type = words_[static_cast<size_t>(index)];
        const int16_t length = words_[static_cast<size_t>(index) + 1];
        index += 2;
        if (type & kArrayBit)
            return depth < kMaxNesting ? array(type, length, index, depth) : Variant();
        if (type == code(VarType::String)) {
            std::optional<QString> text = string(index);
            return text ? Variant(std::move(*text)) : Variant();
        }
        if (length <= 0 || length > 8)
            return Variant();
        const int64_t dataWords = (length + 1) / 2;
        // Scalar data under a type that is no value type would make a reference of forged bytes.
        if (!fits(index, dataWords) || !isValueType(type))
            return Variant();
        uint8_t data[8] = {};
        copyBytes(index, length, data);
        index += static_cast<int32_t>(dataWords);
        return scalarFromBytes(type, data);
    }

private:
    int64_t size() const { return static_cast<int64_t>(words_.size()); }
    int64_t remaining(int32_t index) const { return size() - index; }

    bool fits(int64_t at, int64_t count) const { return at >= 0 && count >= 0 && at + count <= size(); }

    int32_t longAt(int64_t at) const {
        return longFrom(words_[static_cast<size_t>(at)], words_[static_cast<size_t>(at) + 1]);
    }

    void copyBytes(int64_t at, int64_t count, uint8_t* out) const {
        wordsToBytes(words_.data() + at, static_cast<size_t>(count), out);
    }

    // A count, then that many code units; a count of 0 or less gives the null string.
    std::optional<QString> string(int32_t& index) const {
        if (!fits(index, 2))
            return std::nullopt;
        const int32_t length = longAt(index);
        index += 2;
        if (length <= 0)
            return QString();
        if (!fits(index, length))
            return std::nullopt;
        QString text(length, Qt::Uninitialized);
        std::memcpy(static_cast<void*>(text.data()), words_.data() + index, static_cast<size_t>(length) * 2);
        index += length;
        return text;
    }

    // An array that the read fills element by element or from one block must match its header: one
    // element at least, the count equal to the bounds' span and the size word the element size.
    static bool describesArray(int32_t count, int32_t lower, int32_t upper, int16_t size,
                               int16_t elementSize) {
        return size == elementSize && count >= 1 && int64_t(count) == int64_t(upper) - lower + 1;
    }

    // The String and Variant arrays of one read hold together no more elements than the stream has
    // word pairs, which every well-formed stream meets, so a damaged one cannot make the read build
    // more than the stream could describe.
    bool takeElements(int32_t count, int32_t index) {
        if (count > remaining(index) / 2 || count > elementBudget_)
            return false;
        elementBudget_ -= count;
        return true;
    }

    Variant array(int16_t type, int16_t size, int32_t& index, int depth) {
        const int16_t elementType = static_cast<int16_t>(type & ~kArrayBit);
        if (!fits(index, 6))
            return Variant();
        const int32_t count = longAt(index);
        const int32_t lower = longAt(int64_t(index) + 2);
        const int32_t upper = longAt(int64_t(index) + 4);
        index += 6;
        if (elementType > kHighestElementType) {
            if (int64_t(index) + 2 > kLongMax)
                return Variant();
            index += 2;
            return Variant();
        }
        if (elementType == code(VarType::Variant)) {
            if (!describesArray(count, lower, upper, size, kVariantElementSize) ||
                !takeElements(count, index))
                return Variant();
            VariantArray result{VarType::Variant, {lower}, {upper}, {}};
            result.elements.reserve(static_cast<size_t>(count));
            for (int32_t i = 0; i < count; ++i)
                result.elements.push_back(item(index, depth + 1));
            return Variant(std::move(result));
        }
        if (elementType == code(VarType::String)) {
            if (!describesArray(count, lower, upper, size, kStringElementSize) || !takeElements(count, index))
                return Variant();
            VariantArray result{VarType::String, {lower}, {upper}, {}};
            result.elements.reserve(static_cast<size_t>(count));
            for (int32_t i = 0; i < count; ++i) {
                std::optional<QString> text = string(index);
                if (!text)
                    return Variant();
                result.elements.emplace_back(std::move(*text));
            }
            return Variant(std::move(result));
        }
        const int64_t bytes = int64_t(count) * size;
        if (count < 0 || bytes < 0 || bytes > kLongMax)
            return Variant();
        const int64_t blockWords = (bytes + 1) / 2;
        if (!fits(index, blockWords))
            return Variant();
        if (!isNumericArrayType(elementType)) {
            // Arrays of other element types are not read; the next item follows their block.
            index += static_cast<int32_t>(blockWords);
            return Variant();
        }
        if (!describesArray(count, lower, upper, size, arrayElementSize(static_cast<VarType>(elementType))))
            return Variant();
        VariantArray result{static_cast<VarType>(elementType), {lower}, {upper}};
        const auto block =
            std::as_bytes(words_.subspan(static_cast<size_t>(index))).first(static_cast<size_t>(bytes));
        if constexpr (std::endian::native == std::endian::little) {
            result.assignData(block);
        } else {
            std::vector<uint8_t> staged(static_cast<size_t>(bytes));
            copyBytes(index, bytes, staged.data());
            swapToLittle(staged.data(), staged.size(), static_cast<size_t>(size));
            result.assignData(std::as_bytes(std::span(staged)));
        }
        index += static_cast<int32_t>(blockWords);
        return Variant(std::move(result));
    }

    std::span<const int16_t> words_;
    int64_t elementBudget_;
};

Variant arrayElement(const Variant& value, int32_t position) {
    const VariantArray* array = value.asArray();
    if (!array)
        typeMismatch();
    if (array->lowerBounds.size() != 1 || array->upperBounds.size() != 1 ||
        position < array->lowerBounds[0] || position > array->upperBounds[0])
        subscriptOutOfRange();
    return array->element(static_cast<size_t>(int64_t(position) - array->lowerBounds[0]));
}

Variant stringArray(int32_t count, const std::vector<BagRecord>& records, QString BagRecord::*field) {
    VariantArray array{VarType::String, {1}, {count}, {}};
    array.elements.reserve(records.size());
    for (const BagRecord& record : records)
        array.elements.emplace_back(record.*field);
    return Variant(std::move(array));
}

// How many records the names of a bag stream can name: those from 1 up to the count that the
// array's bounds hold.
int32_t recordsNamed(const Variant& names, int32_t count) {
    const VariantArray* array = names.asArray();
    if (!array || array->lowerBounds.size() != 1 || array->upperBounds.size() != 1 ||
        array->lowerBounds[0] > 1)
        return 0;
    return std::clamp(array->upperBounds[0], 0, count);
}

enum class WordFile { Missing, Unreadable, Open };

// The platform's directory lookup with its default attributes sees ordinary files only; a file too
// long for the stream's word positions cannot be read.
WordFile openWordFile(QFile& file) {
    const QFileInfo info(file.fileName());
    if (!info.exists() || !info.isFile() || info.isHidden())
        return WordFile::Missing;
    if (!file.open(QIODevice::ReadOnly) || file.size() > 2 * kLongMax)
        return WordFile::Unreadable;
    return WordFile::Open;
}

// A file of 0 or 1 byte still gives one word.
size_t wordsOfFile(qint64 length) {
    return static_cast<size_t>((length - 1) / 2 + 1);
}

// Reads the open file into the memory of its words, little-endian in the file, in the host's order
// after; an odd last byte is the low byte of the last word. What cannot be read stays 0.
void readWordsInto(QFile& file, std::span<std::byte> words) {
    const qint64 length = file.size();
    char* bytes = reinterpret_cast<char*>(words.data());
    for (qint64 got = 0; got < length;) {
        const qint64 n = file.read(bytes + got, length - got);
        if (n <= 0)
            break;
        got += n;
    }
    if constexpr (std::endian::native == std::endian::big) {
        for (size_t at = 0; at + 1 < words.size(); at += 2)
            std::swap(words[at], words[at + 1]);
    }
}

// Host-order words written as the file's little-endian words, in blocks on a big-endian host.
bool writeLittleEndian(const vb::FilePieceWriter& put, std::span<const std::byte> words) {
    if constexpr (std::endian::native == std::endian::little) {
        return put(reinterpret_cast<const char*>(words.data()), static_cast<qsizetype>(words.size()));
    } else {
        std::array<std::byte, 65536> block;
        for (size_t at = 0; at < words.size(); at += block.size()) {
            const size_t n = std::min(block.size(), words.size() - at);
            for (size_t i = 0; i + 1 < n; i += 2) {
                block[i] = words[at + i + 1];
                block[i + 1] = words[at + i];
            }
            if (!put(reinterpret_cast<const char*>(block.data()), qsizetype(n)))
                return false;
        }
        return true;
    }
}

bool writeZeroWords(const vb::FilePieceWriter& put, size_t count) {
    static const std::array<char, 65536> zeros{};
    for (size_t left = count * 2; left > 0;) {
        const size_t n = std::min(zeros.size(), left);
        if (!put(zeros.data(), qsizetype(n)))
            return false;
        left -= n;
    }
    return true;
}

// The file becomes the words, then `zeroWords` words of 0, or stays as it was: the words go to a
// temporary file that replaces it once complete on disk. The lock every writer of the file takes is
// held meanwhile, so that the temporary files killed writers left go without taking those of a
// program writing the file now.
bool writeWordFile(const QString& fileName, std::span<const std::byte> words, size_t zeroWords,
                   QString* error = nullptr) {
    try {
        return vb::WriteFileLocked(
            fileName,
            [&](const vb::FilePieceWriter& put) {
                return writeLittleEndian(put, words) && writeZeroWords(put, zeroWords);
            },
            error);
    } catch (const std::bad_alloc&) {
        if (error)
            *error = QStringLiteral("cannot write %1: out of memory").arg(fileName);
        return false;
    }
}

// The Integer array with lower bound 0 that a Variant holds, and how many words its bounds span; the
// array may carry fewer, the rest were never set.
const VariantArray* integerArray(const Variant& value, int64_t& count) {
    const VariantArray* array = value.asArray();
    if (!array || array->elementType != VarType::Integer || array->lowerBounds.size() != 1 ||
        array->upperBounds.size() != 1)
        return nullptr;
    count = int64_t(array->upperBounds[0]) - array->lowerBounds[0] + 1;
    return count >= 0 ? array : nullptr;
}

} // namespace

int16_t arrayElementSize(VarType elementType) {
    switch (elementType) {
    case VarType::Byte:
        return 1;
    case VarType::Integer:
    case VarType::Boolean:
        return 2;
    case VarType::Long:
    case VarType::Single:
    case VarType::String:
    case VarType::Object:
    case VarType::Error:
    case VarType::DataObject:
        return 4;
    case VarType::Double:
    case VarType::Currency:
    case VarType::Date:
        return 8;
    case VarType::Variant:
    case VarType::Decimal:
        return 16;
    default:
        return 0;
    }
}

bool VXWriteToBuffer(WordBuffer& Buffer, int32_t& nUBound, int32_t& Index, const Variant& vData) {
    return Writer(Buffer, nUBound, Index).item(vData, 0);
}

Variant VXReadFromBuffer(std::span<const int16_t> Buffer, int32_t& Index) {
    try {
        return Reader(Buffer).item(Index, 0);
    } catch (const std::bad_alloc&) {
        return Variant();
    }
}

std::optional<WordBuffer> readWordsFromDisk(const QString& fileName) {
    QFile file(fileName);
    const WordFile opened = openWordFile(file);
    if (opened == WordFile::Missing)
        return std::nullopt;
    if (opened == WordFile::Unreadable)
        return WordBuffer{};
    try {
        WordBuffer words(wordsOfFile(file.size()), 0);
        readWordsInto(file, std::as_writable_bytes(std::span(words)));
        return words;
    } catch (const std::bad_alloc&) {
        return WordBuffer{};
    }
}

bool writeWordsToDisk(const QString& fileName, std::span<const int16_t> words) {
    return writeWordFile(fileName, std::as_bytes(words), 0);
}

Variant integerArrayFromWords(std::span<const int16_t> words) {
    VariantArray array{VarType::Integer, {0}, {static_cast<int32_t>(words.size()) - 1}};
    array.assignData(std::as_bytes(words));
    return Variant(std::move(array));
}

std::optional<WordBuffer> wordsFromIntegerArray(const Variant& value) {
    int64_t count = 0;
    const VariantArray* array = integerArray(value, count);
    if (!array)
        return std::nullopt;
    try {
        WordBuffer words(static_cast<size_t>(count), 0);
        const std::span<const std::byte> packed = array->data();
        if (const size_t held = std::min(packed.size(), words.size() * 2))
            std::memcpy(words.data(), packed.data(), held);
        return words;
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

Variant VXReadPropertyBagFromDisk(const QString& sFileName) {
    QFile file(sFileName);
    const WordFile opened = openWordFile(file);
    if (opened == WordFile::Missing)
        return Variant();
    VariantArray words{VarType::Integer, {}, {}};
    if (opened == WordFile::Open) {
        try {
            const size_t count = wordsOfFile(file.size());
            VariantArray read{VarType::Integer, {0}, {static_cast<int32_t>(count) - 1}};
            read.resize(count);
            readWordsInto(file, read.data());
            words = std::move(read);
        } catch (const std::bad_alloc&) {
        }
    }
    return Variant(std::move(words));
}

void VXWritePropertyBagToDisk(const QString& sFileName, const Variant& vData) {
    writePropertyBagToDisk(sFileName, vData);
}

bool writePropertyBagToDisk(const QString& sFileName, const Variant& vData, QString* error) {
    int64_t count = 0;
    const VariantArray* array = integerArray(vData, count);
    if (!array)
        return true;
    const std::span<const std::byte> carried =
        array->data().first(std::min(array->data().size(), static_cast<size_t>(count) * 2));
    return writeWordFile(sFileName, carried, static_cast<size_t>(count) - carried.size() / 2, error);
}

WordBuffer writeBagStream(const BagContents& bag) {
    int32_t nUBound = kFirstBagBufferBound;
    WordBuffer buffer(static_cast<size_t>(nUBound) + 1, 0);
    buffer[0] = -1;
    buffer[1] = -1;
    int32_t ndx = 2;
    const int32_t count = static_cast<int32_t>(bag.records.size());
    VXWriteToBuffer(buffer, nUBound, ndx, Variant(count));
    if (count) {
        VXWriteToBuffer(buffer, nUBound, ndx, stringArray(count, bag.records, &BagRecord::Key));
        VXWriteToBuffer(buffer, nUBound, ndx, stringArray(count, bag.records, &BagRecord::ObjName));
        for (const BagRecord& record : bag.records)
            VXWriteToBuffer(buffer, nUBound, ndx, record.Item);
    } else {
        buffer[0] = kEmptyBagMarker;
        buffer[1] = kEmptyBagMarker;
    }
    VXWriteToBuffer(buffer, nUBound, ndx, Variant(bag.granularity));
    VXWriteToBuffer(buffer, nUBound, ndx, Variant(bag.sorted));
    VXWriteToBuffer(buffer, nUBound, ndx, Variant(bag.unique));
    buffer.resize(static_cast<size_t>(ndx));
    return buffer;
}

BagStreamLoad readBagStream(std::span<const int16_t> words) {
    BagStreamLoad load;
    if (words.size() < 3 || (words[0] == kEmptyBagMarker && words[1] == kEmptyBagMarker) || words[0] != -1 ||
        words[1] != -1)
        return load;
    load.usable = true;
    BagContents& bag = load.contents;
    bag.sorted = false;
    bag.unique = false;
    int32_t ndx = 2;
    const int64_t lastWord = static_cast<int64_t>(words.size()) - 1;
    try {
        load.count = VXReadFromBuffer(words, ndx).toLong();
        if (load.count > 0) {
            // Every record takes two words at least; a count beyond that makes no records at all.
            if (load.count > (static_cast<int64_t>(words.size()) - ndx) / 2)
                return load;
            const Variant keys = VXReadFromBuffer(words, ndx);
            const Variant names = VXReadFromBuffer(words, ndx);
            // Room for the records the stream names, never for what its count merely claims.
            bag.records.reserve(static_cast<size_t>(
                std::min(recordsNamed(keys, load.count), recordsNamed(names, load.count))));
            for (int32_t n = 1; n <= load.count; ++n) {
                BagRecord record;
                record.Key = arrayElement(keys, n).toString();
                record.ObjName = arrayElement(names, n).toString();
                record.Item = VXReadFromBuffer(words, ndx);
                bag.records.push_back(std::move(record));
                if (ndx > lastWord)
                    break;
            }
        }
        bag.granularity = VXReadFromBuffer(words, ndx).toLong();
        bag.sorted = VXReadFromBuffer(words, ndx).toBool();
        bag.unique = VXReadFromBuffer(words, ndx).toBool();
    } catch (const vb::Error&) {
    } catch (const std::bad_alloc&) {
        // Memory for the records runs out as a value that fails to convert: what came in stays.
    }
    return load;
}

} // namespace vxdemo::modVexlane
