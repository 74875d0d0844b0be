#pragma once
// The comment lines by which the add-in finds its own work in a class module again: the header with
// the class marker, the member marker after every generated declaration, and the pairs of section
// markers around the blocks that Update Project regenerates. The model reads these texts back by plain
// search, so every one of them is fixed here, once, character for character.
#include "addin/codetext/CodeRows.h"
#include "addin/codetext/VXCodes.h"

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace modVXCode {

// The prefix every marker line begins with.
inline constexpr char kMarkerPrefix[] = "'//Warning - DO NOT Remove - Vexlane";
// Followed by the kind, ":", the generation mode and, for the list kinds, ":" and the item class.
inline constexpr char kClassMarkerText[] = "'//Warning - DO NOT Remove - Vexlane Class:";
// Followed by the member's generation mode, ":", its base and, for a referenced type, ":" and the name.
inline constexpr char kMemberMarkerText[] = "'//Warning - DO NOT Remove - VexlaneMap:";
// The two member markers the keyed-list generator writes as fixed lines.
inline constexpr char kContentsMemberMarker[] = "'//Warning - DO NOT Remove - VexlaneMap:1:Contents";
inline constexpr char kGetIVXPropertyBagMemberMarker[] =
    "'//Warning - DO NOT Remove - VexlaneMap:1:GetIVXPropertyBag";
// Holds the place of the release line of an object field in a record field of a value type.
inline constexpr char kItemNullPlaceHolder[] = "'//Warning - DO NOT Remove - Vexlane ItemNullPlaceHolder";
// Stands in the Implement section for the platform's own PropertyBag, which cannot be implemented.
inline constexpr char kImplementsVBPropertyBag[] = "'//Implements VBPropertyBag";
// The title of the class data block, between two rules; it is never read back.
inline constexpr char kMappingsTitle[] = "'//WARNING - DO NOT REMOVE or ALTER Vexlane MAPPINGS";

// The marked sections: the sixteen the updater regenerates, in the order it visits them, then the two
// scan labels, which it only finds and replaces line by line.
enum class Section {
    ClassMemberInit,
    ClassMemberCopyTo,
    ClassMemberCopyFrom,
    ClassMemberNull,
    Compare,
    DataInit,
    DataCopyTo,
    DataCopyFrom,
    DataNull,
    Event,
    Implement,
    ObjectRequired,
    SortBy,
    StdMemberInit,
    PropBagReadProp,
    PropBagWriteProp,
    ScanEq,
    ScanNotEq,
};

inline constexpr std::array<Section, 16> kRegeneratedSections = {
    Section::ClassMemberInit,
    Section::ClassMemberCopyTo,
    Section::ClassMemberCopyFrom,
    Section::ClassMemberNull,
    Section::Compare,
    Section::DataInit,
    Section::DataCopyTo,
    Section::DataCopyFrom,
    Section::DataNull,
    Section::Event,
    Section::Implement,
    Section::ObjectRequired,
    Section::SortBy,
    Section::StdMemberInit,
    Section::PropBagReadProp,
    Section::PropBagWriteProp,
};

QString SectionName(Section section);
// The prefix, a blank, the section's name and "Start".
QString SectionStartLine(Section section);
// The prefix, a blank, the section's name and "End"; ClassMemberCopyFrom has no end line of its own
// and closes on the ClassMemberCopyTo end line.
QString SectionEndLine(Section section);

// Appends the section's start line now and its end line when the guard goes out of scope; lines the
// caller appends or inserts in between stand inside the section. Most markers stand at indent 0; the
// search writes its Compare and scan markers indented.
CodeRows::SectionGuard MarkSection(CodeRows::ICodeSink& lines, Section section, int32_t nTabs = 0);

// What a class marker carries: the kind, the origin and, for the list kinds, the item class.
struct ClassMarker {
    ClassType Kind = ClassType::Not_Vexlane;
    Origin IsVexlane = Origin::Not_Vexlane;
    QString ListOf;

    friend bool operator==(const ClassMarker&, const ClassMarker&) = default;
};

// "Class:" with the kind, ":" and the origin, then ":" and the item class for the list kinds 1 to 5
// and 9 (the last field may be empty).
QString ClassMarkerLine(const ClassMarker& marker);

// The fields of the line that holds a class marker, split at ":" and trimmed. None when there is no
// kind, a number field is no whole number within range, or the origin is not one of its codes. A
// missing origin reads as Not_Vexlane; the item class is read for the list kinds only. The kind is
// kept as it stands: the two rules below judge it.
std::optional<ClassMarker> ParseClassMarker(const QString& sLine);

// The class reader takes a marked class of the kinds 1 to 9, but not the platform's PropertyBag
// (kind 8), whose members it cannot read back.
bool IsReadableClassMarker(const ClassMarker& marker);

// A module the add-in wrote, and so may write again: kinds 1 to 9, kind 8 included, with an origin of
// the add-in's.
bool IsOwnModuleMarker(const ClassMarker& marker);

// What a member marker carries: the member's origin, its base and, for a referenced type, the name it
// refers to.
struct MemberMarker {
    Origin IsVexlane = Origin::Not_Vexlane;
    QString BaseOn;
    QString ReferredTo;
};

// The fields of the line that holds a member marker, split at ":" and trimmed. None where the origin is
// no mode (a number that rounds below 0 or above 2, or no whole number at all) or the base is missing:
// such a marker is damaged, and counts as none.
std::optional<MemberMarker> ParseMemberMarker(const QString& sLine);

// "Map:" with the member's origin, ":" and its base; a stored return type that refers to another
// member ("Key?") adds ":" and the referenced name without its marks.
QString MemberMarkerLine(Origin nIsVexlane, const QString& sBaseOn, const QString& sReturnType);

// Appends the 47 header lines of a new class module; line 4 carries the time of generation from the
// platform clock, line 35 the class marker.
void WriteClassHeader(CodeRows::ICodeSink& oCodeLines, const QString& sClassMarker);

} // namespace modVXCode
