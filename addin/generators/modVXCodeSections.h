#pragma once
// The writers of the lines between a pair of section markers. Each serves two callers with the same
// lines: a template writing a new class (the target is the component's code buffer, the line the one
// after the start marker just appended) and the updater of an existing class (the target is the class's
// code module, the line the one after the start marker found there). Both are reached only through
// vb::ILineTarget::InsertLines. Each writer inserts its lines one below the other from Line on and
// returns how many it inserted; a writer with nothing to write leaves the markers adjacent.
//
// Both callers take a section's indent from its row of the section table (SectionTable), which gives one
// for a new module and one for an update: a regenerated section does not stand where the first one did.
//
// Nothing is trapped: a failure of the target or of the model ends the writer, the lines already
// inserted stay, and the error reaches the caller.
#include "addin/codetext/VXCodes.h"
#include "addin/codetext/modVXCodeMarkers.h"
#include "addin/model/design/modVexlaneMain.h"
#include "addin/model/writing/VXGeneratorRegistry.h"

#include <QString>
#include <cstdint>
#include <span>

namespace vb {
class ILineTarget;
}
class VXComponent;

namespace modVXCode {

// The private field of each active generated class data member (Declare, at nTabs), or the line that
// clears it (Clear); any other mode writes nothing.
int32_t InsertClassMemberLines(int32_t Line, VXComponent& oVXComponent, vb::ILineTarget& oTarget,
                               int32_t nTabs, SectionMode nMode);
// The same for the standard list and class members (Compare, Descending, Granularity, Sorted, Unique,
// Changed).
int32_t InsertStdMemberLines(int32_t Line, VXComponent& oVXComponent, vb::ILineTarget& oTarget, int32_t nTabs,
                             SectionMode nMode);
// At nTabs + 1, one line per class-level member, numbered from 1 in the same order in both sections:
// CopyFrom the copy lines of CopyFrom, any other mode the Case lines of CopyItemValue. Leaves every
// member's Flag cleared.
int32_t InsertClassMemberCopyLines(int32_t Line, VXComponent& oVXComponent, vb::ILineTarget& oTarget,
                                   int32_t nTabs, SectionMode nMode);
// The same for the fields of record Index of a list kind.
int32_t InsertDataMemberCopyLines(int32_t Line, VXComponent& oVXComponent, vb::ILineTarget& oTarget,
                                  int32_t nTabs, SectionMode nMode);
// At nTabs + 1, each record field's declaration (Declare) or its clearing line for record sIndex
// (Clear).
int32_t InsertDataMemberLines(int32_t Line, VXComponent& oVXComponent, vb::ILineTarget& oTarget,
                              int32_t nTabs, SectionMode nMode, const QString& sIndex);
// The declaration of each active generated event.
int32_t InsertEventDeclarations(int32_t Line, VXComponent& oVXComponent, vb::ILineTarget& oTarget);
// One Implements line per implemented interface, in list order.
int32_t InsertImplementsLines(int32_t Line, VXComponent& oVXComponent, vb::ILineTarget& oTarget);
// For a key of an object type, the declarations and the assignment of the sought object's address
// that the generated search compares record keys with; nothing for other keys.
int32_t InsertObjPtrPrologue(int32_t Line, vb::ILineTarget& oTarget, modVexlaneMain::TypeCode nKeyType,
                             const QString& sKey);
// The comparison of DataArr(SearchPos).<sKey> with the sought key into nCompare (-1, 0 or 1), at the
// fixed indents of the search loop.
int32_t InsertSearchCompareLines(int32_t Line, vb::ILineTarget& oTarget, modVexlaneMain::TypeCode nKeyType,
                                 const QString& sKey);
// One Case block of SortBy per generated record field. Fails with error 28500 when the component
// lacks the Key (or, for lists and queues, Item) member whose comparer a key field needs.
int32_t InsertSortByCases(int32_t Line, VXComponent& oVXComponent, vb::ILineTarget& oTarget, int32_t nTabs);
// The statements of ReadProperties and WriteProperties of the property-bag interface: the class-level
// members, then, for the list kinds, mCount and every record.
int32_t InsertPropBagReadBody(int32_t Line, VXComponent& oVXComponent, vb::ILineTarget& oTarget,
                              int32_t nTabs);
int32_t InsertPropBagWriteBody(int32_t Line, VXComponent& oVXComponent, vb::ILineTarget& oTarget,
                               int32_t nTabs);

// One row per regenerated section: its writer, called with the indent for the use at hand.
struct SectionRow {
    Section section;
    int32_t newTabs;    // in the text of a new module
    int32_t updateTabs; // when Update Project rewrites the section in place
    int32_t (*write)(int32_t Line, VXComponent& oVXComponent, vb::ILineTarget& oTarget, int32_t nTabs);
};

// Every section of kRegeneratedSections, in its order.
std::span<const SectionRow> SectionTable();

// The lines of a section at the row's indent for the use; a section without a row writes nothing.
// The search's sections take the component's list key.
int32_t WriteSection(Section section, SectionUse nUse, int32_t Line, VXComponent& oVXComponent,
                     vb::ILineTarget& oTarget);

} // namespace modVXCode
