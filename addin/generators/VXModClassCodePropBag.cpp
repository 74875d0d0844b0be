/*
 * Writes the property-bag handlers of a generated class into a VXCodeLines buffer. The reading and
 * writing handlers share WritePropBagAccess and differ only in the PropBagAccess values passed:
 * their advice text, whether a Clear call comes first, and which section supplies the body. What
 * is written depends on the component's class type and, for reading and writing, on whether the
 * member name contains Class_. Each handler closes with the End line that EndLine picks from the
 * member's return.
 */
#include "addin/generators/VXModClassCode.h"

#include "addin/codetext/modVXCodeMarkers.h"
#include "addin/generators/VXModClassCodeText.h"
#include "addin/generators/modVXCodeSections.h"
#include "addin/model/design/VXComponent.h"
#include "addin/model/design/VXMember.h"
#include "addin/model/writing/VXCodeLines.h"
#include "addin/model/writing/modVXCodeComponent.h"

#include <span>

using CodeRows::CodeRow;
using CodeRows::Emit;
using modVXCode::Section;
using namespace VXModClassCodeText;

namespace {

// clang-format off
constexpr CodeRow kInitPropertiesBody[] = {
    {0, "'"},
    {0, kLongRule},
    {0, "'User Code follows"},
    {0, kLongRule},
    {0, "'"},
};

constexpr CodeRow kInterfaceBody[] = {
    {0, "'"},
};

constexpr CodeRow kParentObjectBody[] = {
    {0, "On Error Resume Next"},
    {1, "Set {Name} = Me"},
};

constexpr CodeRow kReadAdvice[] = {
    {0, ""},
    {0, "'Once you have completed your code for this Object it is"},
    {0, "'suggested that you examine what can be done to further"},
    {0, "'optimise the code for reading Data into the Object from"},
    {0, "'the XXPropertyBag."},
};

constexpr CodeRow kWriteAdvice[] = {
    {0, ""},
    {0, "'Once you have completed your code for this Object it is"},
    {0, "'suggested that you examine what can be done to further"},
    {0, "'optimise the code for writing Data from the Object to"},
    {0, "'the XXPropertyBag"},
};

constexpr CodeRow kPersistableEventBody[] = {
    {0, kLongRule},
    {0, "'User Code follows"},
    {0, kLongRule},
};

constexpr CodeRow kIndexAccessNote[] = {
    {0, "'Once a PropertyValue has been written to the VXPropertyBag"},
    {0, "'using the Optional Index Argument the VXPropertyBag can only"},
    {0, "'be read/written to using an Index and using PropertyName to"},
    {0, "'to access the VXPropertyBag may lead to unpredictable results"},
};

constexpr CodeRow kBodyStart[] = {
    {0, "'Use the Key as the PropertyName"},
    {0, "Dim i As Long"},
    {0, "Dim nCount as Long"},
};
// clang-format on

// How ReadProperties and WriteProperties differ; the rest of their text is shared.
struct PropBagAccess {
    // Comment rows written ahead of everything else, in all three forms.
    std::span<const CodeRow> advice;
    // True only for ReadProperties, which puts a Clear call before its section.
    bool clearsFirst;
    Section section;
};

// Accessor code 3 is used for every declaration in this file.
void EmptyLineAndDeclaration(VXCodeLines& oCodeLines, const VXMember& oVXMember) {
    oCodeLines.pTxt(0, QString());
    EmitDeclaration(oCodeLines, oVXMember, 3);
}

// A handler's End follows its declaration, whatever return the interface gave it since.
void EndLine(VXCodeLines& oCodeLines, const VXMember& oVXMember) {
    oCodeLines.pTxt(0, oVXMember.HasReturn() ? QStringLiteral("End Function") : QStringLiteral("End Sub"));
}

// The three forms: a bare declaration in the interface class, a stub for a persistable-class event,
// and the generated body of a class that implements the interface.
void WritePropBagAccess(VXComponent& oVXComponent, VXMember& oVXMember, VXCodeLines& oCodeLines,
                        const PropBagAccess& access) {
    Emit(oCodeLines, access.advice);
    // The interface class only declares the procedure; its body is a single comment mark.
    if (oVXComponent.ClassType() == ClassType::IVXPropertyBag) {
        EmptyLineAndDeclaration(oCodeLines, oVXMember);
        Emit(oCodeLines, kInterfaceBody);
        EndLine(oCodeLines, oVXMember);
        return;
    }
    // The match is case-insensitive and may fall anywhere in the name, so any member whose name
    // contains Class_ gets the user-code stub instead of a generated body.
    if (oVXMember.MemberName().contains(QStringLiteral("Class_"), Qt::CaseInsensitive)) {
        EmptyLineAndDeclaration(oCodeLines, oVXMember);
        Emit(oCodeLines, kPersistableEventBody);
        EndLine(oCodeLines, oVXMember);
        return;
    }
    Emit(oCodeLines, kIndexAccessNote);
    EmptyLineAndDeclaration(oCodeLines, oVXMember);
    Emit(oCodeLines, kBodyStart);
    // Example: ReadProperties has clearsFirst true, so its body starts with an indented Clear line
    // before the read section's rows. WriteProperties goes straight to its section.
    if (access.clearsFirst)
        oCodeLines.pTxt(1, QStringLiteral("Clear"));
    // The section's rows come from the component and sit between the section's start and end
    // markers.
    WriteSection(oCodeLines, access.section, oVXComponent);
    EndLine(oCodeLines, oVXMember);
}

} // namespace

void VXModClassCode::XXPropBagInitProperties([[maybe_unused]] VXComponent& oVXComponent, VXMember& oVXMember,
                                             VXCodeLines& oCodeLines) {
    // Writes the same text for every class type, unlike the other three handlers.
    EmptyLineAndDeclaration(oCodeLines, oVXMember);
    Emit(oCodeLines, kInitPropertiesBody);
    EndLine(oCodeLines, oVXMember);
}

void VXModClassCode::XXPropBagParentObject(VXComponent& oVXComponent, VXMember& oVXMember,
                                           VXCodeLines& oCodeLines) {
    oCodeLines.pTxt(0, QString());
    // The interface class gets two empty lines in all, a PropertyBag class only the one above, and
    // any other class a body that sets the result to Me under On Error Resume Next.
    switch (oVXComponent.ClassType()) {
    case ClassType::IVXPropertyBag:
        EmptyLineAndDeclaration(oCodeLines, oVXMember);
        Emit(oCodeLines, kInterfaceBody);
        EndLine(oCodeLines, oVXMember);
        break;
    case ClassType::PropertyBag:
        break;
    default:
        EmitDeclaration(oCodeLines, oVXMember, 3);
        Emit(oCodeLines, kParentObjectBody, {{"Name", oVXMember.MemberName()}});
        EndLine(oCodeLines, oVXMember);
        break;
    }
}

void VXModClassCode::XXPropBagReadProperties(VXComponent& oVXComponent, VXMember& oVXMember,
                                             VXCodeLines& oCodeLines) {
    // The advice table, the Clear flag and the section are the only differences from
    // WriteProperties.
    WritePropBagAccess(oVXComponent, oVXMember, oCodeLines, {kReadAdvice, true, Section::PropBagReadProp});
}

void VXModClassCode::XXPropBagWriteProperties(VXComponent& oVXComponent, VXMember& oVXMember,
                                              VXCodeLines& oCodeLines) {
    WritePropBagAccess(oVXComponent, oVXMember, oCodeLines, {kWriteAdvice, false, Section::PropBagWriteProp});
}
