#pragma once
// The machine that writes one designed class into the project: a new class module in one piece, or the
// module that is there updated in place between its markers. It works on the component it is made for
// and lives only as long as one write. Private to the model: only the model's own sources include it;
// everyone else reaches it through the component's public members.
#include "addin/codetext/modVXCodeMarkers.h"
#include "addin/codetext/modVexlaneMainTypes.h"
#include "addin/model/design/VXComponent.h"
#include "platform/ide/Enums.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class IVXClass;
class VXComponents;
class VXKeyListGeneral;
class VXMember;
namespace VBIDE {
class CodeModule;
class VBComponent;
class VBComponents;
class VBE;
class VBProject;
} // namespace VBIDE
namespace vb {
class ILineTarget;
} // namespace vb

class VXComponentWriter {
public:
    // Old and new texts of a line of a list's item.
    using ItemLinePairs = QList<std::pair<QString, QString>>;

    explicit VXComponentWriter(VXComponent& oComponent) : mComponent(oComponent) {}

    // What the component's members of the same names forward to.
    [[nodiscard]] bool UpDateProject(VBIDE::VBE& VBInstance, VXComponents& oVXComponentsObject);
    [[nodiscard]] bool UpDateComponentCode(VBIDE::CodeModule& oCode, VXComponents& oVXComponentsObject);
    void DeleteProcDecl(VXKeyListGeneral& DeleteProcs, VXMember& oOldMember, VXMember& oNewMember);
    void UpDateProcedureDeclaration(VXComponent& oOldVXComponent, VXKeyListGeneral& oMemberDeclare);
    QString VirtualInterfaceCode();
    [[nodiscard]] bool UpDateInterfaceComponent(VBIDE::CodeModule& oCode, VXComponents& oVXComponentsObject);
    // Before any class of the project is written: the implementers' copies of each member the changed
    // interface's update will leave are put back, whichever of them is written first.
    void LeaveRefusedCopies(VBIDE::VBE& VBInstance, VXComponents& oVXComponentsObject);

    // Which members the update's walks build candidate lines for: those that changed since the backup
    // (with those whose texts refer to them), or every member.
    enum class Walk { ChangedMembers, AllMembers };
    // The lines an update of the component would comment out and the line pairs it would replace
    // (old, then new), its module left as it is: the walks can be compared.
    struct CandidateLines {
        QStringList deletions;
        QStringList declarations;
        QStringList types;
    };
    CandidateLines CandidateLinesOf(VXComponents& oVXComponentsObject, Walk walk);
    // Whether a member stands as its backup does in its own design, the list's key and item types left
    // aside.
    static bool SameOwnDesign(const VXMember& oMember, const VXMember& oOld);

private:
    // The change flags of a component and its members, to be put back after a failed write.
    struct FlagState {
        bool changed = false;
        bool isNew = false;
        std::vector<std::pair<bool, bool>> members;

        static FlagState Of(VXComponent& oComponent);
        void RestoreTo(VXComponent& oComponent) const;
    };

    // The designs of the members the user changed, to be put back with the flags after a failed update:
    // the update may give a member back the form its module holds, and the user's change must wait
    // for the next try. What the update derives from the designs (the key and item types, the fitted
    // accessors) is derived again then, so the members left as they were need no copy.
    struct DesignState {
        std::vector<std::pair<std::shared_ptr<VXMember>, std::shared_ptr<VXMember>>> members; // member, copy

        static DesignState Of(VXComponent& oComponent);
        void RestoreTo() const;
    };

    // A module's lines and the attributes of its members, saved through the member list.
    struct ModuleState {
        struct MemberAttributes {
            QString name;
            QString description;
            int32_t helpContextID = 0;
            std::optional<int32_t> procedureID;
            bool hidden = false;
        };
        // The lines as they stood, shared with the module's own until either changes.
        std::vector<QString> lines;
        std::vector<MemberAttributes> members;

        static ModuleState Of(VBIDE::CodeModule& oCode);
        void RestoreTo(VBIDE::CodeModule& oCode) const;
    };

    // The lines of a module that hold the marker prefix and a blank: the section markers and the class
    // marker (a member marker never does). Read in one pass and kept in step with the writer's edits.
    class MarkerLines {
    public:
        struct Line {
            int32_t line = 0;
            QString text;
        };
        void Read(const VBIDE::CodeModule& oCode);
        const std::vector<Line>& Lines() const { return mLines; }
        // The first line from nFrom on that holds sText (any case), as the module's search finds it, when
        // sText begins with the prefix and a blank.
        std::optional<int32_t> Find(const QString& sText, int32_t nFrom) const;
        // The end marker that closes the section starting at line nStart, when nothing between them
        // starts another section or holds the class marker.
        std::optional<int32_t> SectionEnd(const QString& sEnd, int32_t nStart) const;
        void Deleted(int32_t nLine, int32_t nCount);
        void Inserted(const VBIDE::CodeModule& oCode, int32_t nLine, int32_t nCount);
        void Replaced(int32_t nLine, const QString& sText);

    private:
        std::vector<Line>::const_iterator FirstFrom(int32_t nFrom) const;
        std::vector<Line>::iterator FirstFrom(int32_t nFrom);

        std::vector<Line> mLines;
    };

    // The active project, its modules and the one named like the component.
    struct ProjectModules {
        std::shared_ptr<VBIDE::VBProject> project;
        std::shared_ptr<VBIDE::VBComponents> components;
        std::shared_ptr<VBIDE::VBComponent> existing;
    };

    // The component's listener, or one that hears nothing.
    IVXComponentEvents& Events() const;
    bool IsInterfaceStub(VXMember& oMember);
    void FitInterfaceMember(VXMember& oMember);
    QString NewClassText(IVXClass& oGenerator);
    // The two ways a changed class is written, and what they report on failure.
    ProjectModules FindProjectModules(VBIDE::VBE& VBInstance) const;
    bool WriteNewModule(VBIDE::VBComponents& oComponents, IVXClass& oGenerator, VXComponent& oBackUp,
                        VXComponents& oVXComponentsObject, std::shared_ptr<VBIDE::VBComponent>& oModule);
    bool UpdateExistingModule(VBIDE::VBComponent& oModule, VXComponents& oVXComponentsObject);
    QString CreatingMessage() const;
    QString UpdatingMessage() const;
    QString WriteRefusal(VXComponents& oVXComponentsObject, VBIDE::VBComponent* oModule);
    // The names of the marked sections whose markers do not pair as the updater pairs them.
    QStringList DamagedSections(const VBIDE::CodeModule& oCode);
    // The module's marker lines, read on first use.
    MarkerLines& Markers(const VBIDE::CodeModule& oCode);
    // Replaces a line and keeps the marker lines in step.
    void ReplaceLine(VBIDE::CodeModule& oCode, int32_t nLine, const QString& sText);
    void UpDateMemberAttributes(VBIDE::CodeModule& oCode);
    void FinishUpDate(VXComponent& oBackUp);
    static void NoteWrittenCode(VXMember& oMember);
    // The steps of the two in-place updaters; an error ends them and reaches the caller.
    void UpdateClassModule(VBIDE::CodeModule& oCode, VXComponents& oVXComponentsObject);
    void UpdateInterfaceModule(VBIDE::CodeModule& oCode, VXComponents& oVXComponentsObject);
    // oCode is the module that is updated; nothing when it is not at hand.
    std::shared_ptr<VXComponent> PrepareUpdate(VXComponents& oVXComponentsObject,
                                               const VBIDE::CodeModule* oCode);
    void CollectDeletions(VXComponent& oBackUp, VXKeyListGeneral& oDeletions, bool bReportEach);
    void ReplaceKeyAndItemLines(VBIDE::CodeModule& oCode, VXComponent& oBackUp);
    void MendQueueTail(VBIDE::CodeModule& oCode);
    void RegenerateSections(VBIDE::CodeModule& oCode);
    // The events it could not switch off, each with the reason.
    [[nodiscard]] QStringList DeleteCollectedProcedures(VBIDE::CodeModule& oCode,
                                                        VXKeyListGeneral& oDeletions);
    // Why the event (its name in lower case) stays declared, or nothing when it was switched off.
    std::optional<QString> SwitchOffEvent(VBIDE::CodeModule& oCode, const QString& sEvent);
    // A declaration the update leaves as the module holds it, its member put back: the procedure whose
    // head holds it (name and kind), its text as written and as the change would make it. A member put
    // back because the head of one left follows its type names that one (follower) instead.
    struct DeclarationLeft {
        QString member;
        QString procedure;
        VBIDE::ProcKind kind = VBIDE::ProcKind::Proc;
        QString oldDeclaration;
        QString newDeclaration;
        QString follower;
        // For the copies of an interface's member left in its implementers: the implementers.
        QStringList implementers;
    };
    using DeclarationsLeft = std::vector<DeclarationLeft>;
    // Puts back the design of each member a declaration of which the module does not hold where the
    // update can replace it, takes the class's types again from the members as they then stand, and
    // gathers the changed declarations of the others into oDeclarations (old text, new text); the
    // declarations so left.
    [[nodiscard]] DeclarationsLeft LeaveRefusedMembers(const VBIDE::CodeModule& oCode,
                                                       VXComponents& oVXComponentsObject, VXComponent& oBackUp,
                                                       VXKeyListGeneral& oDeclarations);
    // One pass of the above over the members the walks visit: the members put back join oPutBack (by
    // name in lower case), each at most once, and what they leave joins oLeft; gives the declaration
    // pairs of the members kept.
    std::vector<std::pair<QString, QString>> PutBackRefusedMembers(const VBIDE::CodeModule& oCode,
                                                                   VXComponent& oBackUp,
                                                                   QSet<QString>& oPutBack,
                                                                   DeclarationsLeft& oLeft);
    // The declarations of the member whose heads the module does not hold where the update can
    // replace them; oChanges takes every changed pair.
    DeclarationsLeft RefusedDeclarations(const VBIDE::CodeModule& oCode, VXMember& oOld, VXMember& oNew,
                                         std::vector<std::pair<QString, QString>>& oChanges);
    // Puts back the changed members the heads of the member put back follow (the members its
    // placeholders name, and theirs in turn) where its heads would change still.
    void CarryBackFollowed(VXMember& oMember, VXMember& oOld, VXComponent& oBackUp, QSet<QString>& oPutBack,
                           DeclarationsLeft& oLeft);
    // Puts back the implementers' copies of the interface's member (their own backup copies), in every
    // class that implements the interface and in theirs in turn; the entry that names them, if any.
    std::optional<DeclarationLeft> PutBackCopies(VXComponents& oVXComponentsObject, const QString& sMember);
    // The key and item types, the fit of the members to the project's types and the members the walks
    // visit, taken from the members as they stand; bFit fits them, with the record Update Project keeps.
    void TakeMemberTypes(VXComponents& oVXComponentsObject, VXComponent& oBackUp,
                         const VBIDE::CodeModule* oCode, bool bFit);
    void ReplaceDeclarations(VBIDE::CodeModule& oCode, VXKeyListGeneral& oDeclarations);
    // The box of what was left: sFirst, the declarations left (named where the module holds them now),
    // then sThen.
    void ReportDeclarationsLeft(const VBIDE::CodeModule& oCode, const QStringList& sFirst,
                                const DeclarationsLeft& oLeft, const QStringList& sThen) const;
    // The methods that changed from Sub to Function or back whose end could not be rewritten.
    [[nodiscard]] QStringList MendProcedureKinds(VBIDE::CodeModule& oCode, VXComponent& oBackUp);
    bool MendProcedureKind(VBIDE::CodeModule& oCode, int32_t nStart, const QString& sFrom, const QString& sTo);
    void MendMemberMarkers(VBIDE::CodeModule& oCode, VXComponent& oBackUp);
    // The lines of the item an earlier version wrote in the type words' guess, in the add-in's procedures.
    void MendItemLines(VBIDE::CodeModule& oCode, VXComponent& oBackUp);
    void MendLinesOf(VBIDE::CodeModule& oCode, const VXMember& oMember, const ItemLinePairs& oPairs);
    [[nodiscard]] QStringList MendExistsScan(VBIDE::CodeModule& oCode, VXComponent& oBackUp);
    // Brings the heads an earlier version wrote with an array value in a form VB refuses to the form
    // the members of oWritten give.
    // Whether it mended a head; with sPrefix, only the heads of the members whose names begin with it.
    bool MendArrayHeads(VBIDE::CodeModule& oCode, VXComponent& oWritten, const QString& sPrefix = QString());
    // The copies an interface's implementers hold of the heads its update mended, in classes the
    // update does not write.
    void MendImplementersArrayHeads(VBIDE::VBComponents& oComponents, VXComponents& oVXComponentsObject);
    // Brings the arguments of the copies an earlier version wrote with a property's declaration in place
    // of an argument named after it to the interface's.
    void MendCopiedArguments(VXComponents& oVXComponentsObject);
    // Mends the descriptions an earlier version cut over lines; the members whose cut it leaves.
    [[nodiscard]] QStringList MendCutDescriptions(VBIDE::CodeModule& oCode);
    void ReplaceChangedTypes(VBIDE::CodeModule& oCode, VXComponent& oBackUp);
    void ChangedTypePairs(VXComponent& oBackUp, VXKeyListGeneral& oPairs);
    // Position i of the result tells whether the walks visit member i (0 unused).
    std::vector<bool> MembersToWalk(VXComponent& oBackUp, Walk walk);
    bool Walks(int32_t Index) const { return mWalk.empty() || mWalk[size_t(Index)]; }
    // Member Index as the module holds it (its read-back form), where the walks visit it and it is a
    // member written before; else nothing. WrittenForm asks too that it be switched on and no event.
    std::shared_ptr<VXMember> WrittenBefore(int32_t Index, VXComponent& oBackUp) const;
    std::shared_ptr<VXMember> WrittenForm(int32_t Index, VXComponent& oBackUp) const;
    void RefitToTypeKinds(VXComponents& oVXComponentsObject, VXComponent& oBackUp,
                          const VBIDE::CodeModule* oCode);
    // The type code a written member's procedures were built with.
    modVexlaneMain::TypeCode WrittenCode(const VXMember& oOld) const;
    void AppendNewParts(VBIDE::CodeModule& oCode, VXComponent& oBackUp,
                        const std::function<void(VXMember&, int32_t)>& write);
    void FollowClassMarker(VBIDE::CodeModule& oCode);
    void AddTypePairs(VXComponent& oOld, VXKeyListGeneral& oPairs);
    void UpDateProcDeclare(VXKeyListGeneral& oList, VXMember& oOld, VXMember& oNew);
    // Each declaration of the member as it was written (its accessor code, the old text and the new),
    // for every part the written member has.
    template <class Visit> void ForEachDeclaration(VXMember& oOld, VXMember& oNew, Visit visit);
    // The number of lines replaced.
    int32_t FindReplaceCode(VBIDE::CodeModule& oCode, const QString& sFind, const QString& sReplace,
                            bool bWholeWord);
    void FindReplaceMapping(VBIDE::CodeModule& oCode, modVXCode::Section section, int32_t nNumber,
                            bool bWholeWord);
    int32_t WriteSection(vb::ILineTarget& oCode, modVXCode::Section section, int32_t Line);
    void DeleteProcedures(VBIDE::CodeModule& oCode, const QString& sDeclaration);
    void UpDateFunctionReturns(VXComponent& oOld, VXKeyListGeneral& oList, VXMember& oOldMember,
                               VXMember& oNewMember);
    void UpDateReturns(VXComponent& oOld, VXKeyListGeneral& oList, VXMember& oOldMember, VXMember& oNewMember,
                       const QString& sMemberName);

    VXComponent& mComponent;
    // The members the update's walks visit, set when an update starts; empty: every member.
    std::vector<bool> mWalk;
    // Set while UpDateProject runs, which fits the class to the project's types before anything else.
    bool mFitted = false;
    // By member name in lower case: the type codes of the members written for another kind of type.
    QHash<QString, modVexlaneMain::TypeCode> mWrittenCodes;
    // The marker lines of the module being updated, once read; nothing when they must be read again.
    std::optional<MarkerLines> mMarkers;
};
