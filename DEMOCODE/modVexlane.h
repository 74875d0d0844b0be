#pragma once
// The value buffer and file routines of the support module as the demonstration program carries them:
// the property-bag stream of signed 16-bit words, one item at a time or a whole bag, and the file that
// holds a stream as its raw little-endian words. Element sizes in the stream are those of the 32-bit
// platform whatever the host is (a String element is 4 bytes, a Variant element 16).
#include "platform/runtime/Variant.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace vxdemo::modVexlane {

using WordBuffer = std::vector<int16_t>;

// Appends vData as one item at Buffer[Index] and leaves Index on the word after it. nUBound is the
// buffer's upper bound: when fewer words than the item needs remain after Index, nUBound grows by
// 32768 plus the item's own length and Buffer is resized to 0..nUBound, new words 0. Never throws: at
// the first failure the item stops where it got to (the words written stay, Index as far as it got)
// and the result is false. Objects are written as Empty items; an array without storage or with
// more than one dimension is written as an Empty item as well. Arrays nested more than 1000 deep are
// not written (as the platform's stack would run out).
bool VXWriteToBuffer(WordBuffer& Buffer, int32_t& nUBound, int32_t& Index, const vb::Variant& vData);

// Reads the item at Buffer[Index], returns its value and leaves Index on the word after it. Never
// throws and never reads outside Buffer. A damaged item (data, a count or an array header reaching
// past the end, a negative count, an array block that does not fit the array it fills, scalar data
// under a type that is no value type, arrays nested more than 1000 deep) ends the read: the result is
// what was built so far (Empty for a scalar or an array) and Index stays where the read stopped. The
// elements of a Variant array are items of their own: a damaged element reads as Empty and the
// array goes on with the next.
vb::Variant VXReadFromBuffer(std::span<const int16_t> Buffer, int32_t& Index);

// The file routines hold a file's words once: read straight into the array or buffer that is
// returned, written straight from the caller's words. None of them throws, memory running out
// included.

// Empty when no ordinary file of that name exists; otherwise the file's words as an Integer array with
// lower bound 0 (an empty file gives one word 0); an Integer array without storage when the file
// cannot be opened or its words cannot be held.
vb::Variant VXReadPropertyBagFromDisk(const QString& sFileName);

// Writes the words of the Integer array held in vData as the whole file; does nothing for any other
// value. A failed write leaves the file as it was. Reports nothing.
void VXWritePropertyBagToDisk(const QString& sFileName, const vb::Variant& vData);
// The same write, telling the program whether it succeeded: false, with the file and the system's
// reason in `error`, when the file could not be written (it then holds what it held before); true
// when it was written or the value holds no Integer array.
bool writePropertyBagToDisk(const QString& sFileName, const vb::Variant& vData, QString* error = nullptr);

// The file routines on word buffers. Reading gives nullopt for a missing file and an empty buffer for
// a file that cannot be opened or held. Writing replaces the file by exactly these words, through a
// temporary file renamed into place, and tells whether it succeeded.
std::optional<WordBuffer> readWordsFromDisk(const QString& fileName);
bool writeWordsToDisk(const QString& fileName, std::span<const int16_t> words);

// Between word buffers and the Integer arrays with lower bound 0 that carry them in a Variant; an
// array whose words cannot be held gives nullopt like any other value.
vb::Variant integerArrayFromWords(std::span<const int16_t> words);
std::optional<WordBuffer> wordsFromIntegerArray(const vb::Variant& value);

// One record of a property bag and the part of a bag that its stream keeps.
struct BagRecord {
    vb::Variant Item;
    QString Key;
    QString ObjName;
};

struct BagContents {
    std::vector<BagRecord> records;
    int32_t granularity = 16;
    bool sorted = true;
    bool unique = true;
};

// A bag's whole stream: the marker words (-1, -1, or -9999, -9999 for an empty bag), the record count,
// the keys and object names as String arrays 1..count, every record's item, the growth step and the
// two switches. Buffer growth as VXWriteToBuffer, from 65537 words; the result holds the words used.
WordBuffer writeBagStream(const BagContents& bag);

// What loading a stream into a bag leaves. A stream that is no bag stream with records (fewer than
// three words, an empty-bag marker, or any other marker than -1, -1) is not usable: the bag stays
// cleared. A usable stream starts from a cleared bag switched to unsorted and not unique, then takes
// the count, the records, the growth step and the switches in turn until a value fails to convert,
// a record's key or object name is missing or memory runs out; what was taken before stays. count is
// the stream's own; the records are those taken, one by one, so a stream that breaks off or lacks
// names gives fewer, and memory follows what the stream holds, not what its count claims. A stream
// that promises more records than it can hold (two words each) gives none. Never throws.
struct BagStreamLoad {
    bool usable = false;
    int32_t count = 0;
    BagContents contents;
};

BagStreamLoad readBagStream(std::span<const int16_t> words);

// The size in bytes of one element of an array of the given element type in the stream, as the
// 32-bit platform lays the array out; 0 for types that have no array form.
int16_t arrayElementSize(vb::VarType elementType);

} // namespace vxdemo::modVexlane
