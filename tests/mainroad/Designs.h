/*
 * Designs the eight classes the golden-file tests compare. DesignKind first makes each component
 * through Design and then adds members chosen by its kind number. DesignAll runs this over kKinds
 * in table order, so a class exists before any later class names it: CPerson implements
 * IVXPropertyBag, and KLPeople lists CPerson.
 */
#pragma once
// One designed class of every kind, each with a few members of several kinds, as a user builds them in
// the editors: the classes whose modules the golden files hold.
#include "MainRoadFixture.h"

namespace mainroad {

// The kind is passed both to Design and to DesignKind's switch.
struct KindCase {
    const char* name; // the class, and its golden file
    int32_t kind;
};

// In the order they are designed: the item class and the interfaces before the classes that use them.
inline constexpr KindCase kKinds[] = {
    {"IVXPropertyBag", 6}, {"PropertyBag", 8}, {"CPerson", 7}, {"VXPropertyBag", 5},
    {"KLPeople", 2},       {"HCTags", 1},      {"LNames", 3},  {"QJobs", 4},
};

class DesignedProject : public MainRoadTest {
protected:
    void DesignAll() {
        for (const KindCase& c : kKinds)
            DesignKind(QLatin1String(c.name), c.kind);
    }

    std::shared_ptr<VXComponent> DesignKind(const QString& name, int32_t kind) {
        auto component = Design(name, kind);
        switch (kind) {
        // Uses two properties with a Let, a Photo property without one, a method with an optional
        // argument, and an event. It also implements IVXPropertyBag, which must already be
        // designed.
        case 7: {
            component->Description(QStringLiteral("A person"));
            auto fullName = AddProperty(*component, QStringLiteral("FullName"), QStringLiteral("Class_Data"),
                                        QStringLiteral("String"));
            fullName->Description(QStringLiteral("The person's name"));
            fullName->HelpContextID(101);
            AddProperty(*component, QStringLiteral("Age"), QStringLiteral("Class_Data"),
                        QStringLiteral("Long"));
            auto photo = AddProperty(*component, QStringLiteral("Photo"), QStringLiteral("Class_Data"),
                                     QStringLiteral("StdPicture"), false);
            // Photo has no Let, since AddProperty got false, and is marked for Set instead.
            photo->HasMemberSet = 1;
            auto greet = AddMember(*component, QStringLiteral("Greet"), QStringLiteral("Method"), 1,
                                   QStringLiteral("sText As String, Optional nTimes As Integer = 1"),
                                   QStringLiteral("String"));
            greet->Description(QStringLiteral("Says hello"));
            greet->HelpContextID(102);
            AddMember(*component, QStringLiteral("Renamed"), QStringLiteral("Event"), 4,
                      QStringLiteral("OldName As String"), QString());
            component->Interface_Add(QStringLiteral("IVXPropertyBag"));
            break;
        }
        case 2:
            // Names CPerson as its item class, which appears earlier in kKinds.
            component->ListOf(QStringLiteral("CPerson"));
            AddRecordProperty(*component, QStringLiteral("Nickname"), QStringLiteral("String"));
            AddMember(*component, QStringLiteral("Touched"), QStringLiteral("List_Event"), 4,
                      QStringLiteral("vKeyIndex As Variant"), QString());
            break;
        case 1:
            AddRecordProperty(*component, QStringLiteral("Weight"), QStringLiteral("Double"));
            AddMember(*component, QStringLiteral("Describe"), QStringLiteral("List_Method"), 1,
                      QStringLiteral("vKeyIndex As Variant"), QStringLiteral("String"));
            break;
        case 3:
            AddRecordProperty(*component, QStringLiteral("Note"), QStringLiteral("String"));
            break;
        case 4:
            AddRecordProperty(*component, QStringLiteral("Priority"), QStringLiteral("Integer"));
            break;
        // Kinds 6, 8 and 5 keep only the members Design gives them.
        default:
            break;
        }
        return component;
    }

};

} // namespace mainroad
