/*
 * Checks ClassRegistry, the one instance returned by ClassRegistry::Instance, against fixture
 * libraries. CallRegistration calls a library's registration entry point, which adds its classes
 * to Registry/classes.ini in the machine folder or, with true, removes them; its Outcome, Detail
 * and Code tell how that went. CreateObject looks a ProgID up in that file, loads the library
 * named there and makes the object, or says in its error text why it could not. Each test makes a
 * MachineFolder first, so the registry file starts out missing.
 */
#include "ComTestSupport.h"
#include "fixtures/FixtureClasses.h"
#include "platform/com/ClassRegistry.h"
#include "platform/com/ProfileFile.h"
#include "platform/com/RegistryFile.h"

#include <gtest/gtest.h>

namespace {

using namespace vb::com;

ClassRegistry& registry() {
    return ClassRegistry::Instance();
}

// Gives the object's TypeName, or an empty string when CreateObject made nothing, its reason then
// being in error.
QString made(const QString& progId, QString* error = nullptr) {
    const auto object = registry().CreateObject(progId, error);
    return object ? object->TypeName() : QString();
}

TEST(ClassRegistry, RegisteredClassesAreMadeByIdentifierUntilUnregistered) {
    comtest::MachineFolder folder;
    // false registers the library's classes; the same call with true unregisters them.
    const auto result = registry().CallRegistration(QStringLiteral(VX_FIXTURE_GOOD_LIBRARY), false);
    EXPECT_EQ(result.Outcome, RegistrationOutcome::Done);
    EXPECT_EQ(RegistryFile::FileName(), folder.path(QStringLiteral("Registry/classes.ini")));
    const auto good = RegistryFile::Find(QStringLiteral(VX_FIXTURE_GOOD_PROGID));
    ASSERT_TRUE(good);
    EXPECT_EQ(good->ClassID, QStringLiteral(VX_FIXTURE_GOOD_CLSID));
    EXPECT_EQ(good->Description, QStringLiteral("The good fixture"));
    // The library is stored under its canonical path, so the test compares with the resolved
    // fixture path.
    EXPECT_EQ(good->Library, comtest::canonical(VX_FIXTURE_GOOD_LIBRARY));

    // The lower-case spelling still finds Fixture.Good, so ProgIDs are looked up ignoring case.
    EXPECT_EQ(made(QStringLiteral("fixture.good")), QStringLiteral("FixtureGood"));
    // One library registers two classes, each made under its own ProgID.
    EXPECT_EQ(made(QStringLiteral(VX_FIXTURE_OTHER_PROGID)), QStringLiteral("FixtureOther"));

    EXPECT_EQ(registry().CallRegistration(QStringLiteral(VX_FIXTURE_GOOD_LIBRARY), true).Outcome,
              RegistrationOutcome::Done);
    QString error;
    // Once unregistered, the ProgID gives no object and the plain "is not registered" reason.
    EXPECT_EQ(made(QStringLiteral(VX_FIXTURE_GOOD_PROGID), &error), QString());
    EXPECT_EQ(error, QStringLiteral("Fixture.Good is not registered"));
}

TEST(ClassRegistry, UnregisteringRemovesOnlyTheLibrarysOwnClasses) {
    comtest::MachineFolder folder;
    ASSERT_EQ(registry().CallRegistration(QStringLiteral(VX_FIXTURE_GOOD_LIBRARY), false).Outcome,
              RegistrationOutcome::Done);
    // Since then another library took over one of its identifiers, and a third class was registered.
    ProfileFile profile;
    // Each ProgID is a section of the registry file, with CLSID and Library keys, so the file is
    // changed here directly to act as another program would.
    ASSERT_TRUE(profile.Load(RegistryFile::FileName()));
    profile.SetValue(QStringLiteral(VX_FIXTURE_OTHER_PROGID), QStringLiteral("Library"),
                     QStringLiteral("/elsewhere/x.so"));
    profile.SetValue(QStringLiteral("Unrelated.Class"), QStringLiteral("CLSID"),
                     QStringLiteral(VX_FIXTURE_FAILING_CLSID));
    profile.SetValue(QStringLiteral("Unrelated.Class"), QStringLiteral("Library"),
                     QStringLiteral("/elsewhere/y.so"));
    ASSERT_TRUE(profile.Save(RegistryFile::FileName()));

    EXPECT_EQ(registry().CallRegistration(QStringLiteral(VX_FIXTURE_GOOD_LIBRARY), true).Outcome,
              RegistrationOutcome::Done);
    // Only the entry still naming this library goes; the ProgID now naming /elsewhere/x.so and the
    // class from another library stay.
    EXPECT_FALSE(RegistryFile::Find(QStringLiteral(VX_FIXTURE_GOOD_PROGID)));
    ASSERT_TRUE(RegistryFile::Find(QStringLiteral(VX_FIXTURE_OTHER_PROGID)));
    EXPECT_EQ(RegistryFile::Find(QStringLiteral(VX_FIXTURE_OTHER_PROGID))->Library,
              QStringLiteral("/elsewhere/x.so"));
    EXPECT_TRUE(RegistryFile::Find(QStringLiteral("Unrelated.Class")));
}

TEST(ClassRegistry, LibrariesThatCannotServe) {
    comtest::MachineFolder folder;
    const QString text = folder.path(QStringLiteral("notes.dll"));
    comtest::writeBytes(text, "not a library");
    struct Case {
        const char* name;
        QString library;
        RegistrationOutcome outcome;
    };
    const Case cases[] = {
        {"a missing file", folder.path(QStringLiteral("missing.dll")), RegistrationOutcome::NotLoaded},
        {"a file that is no library", text, RegistrationOutcome::NotLoaded},
        {"no entry point", QStringLiteral(VX_FIXTURE_NOENTRY_LIBRARY), RegistrationOutcome::NoEntryPoint},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool unregister : {false, true}) {
            const auto result = registry().CallRegistration(c.library, unregister);
            EXPECT_EQ(result.Outcome, c.outcome);
            // Detail holds the loader's reason for the two NotLoaded cases and is empty for
            // NoEntryPoint.
            EXPECT_EQ(result.Detail.isEmpty(), c.outcome == RegistrationOutcome::NoEntryPoint);
        }
    }
    // None of these calls wrote the registry file.
    EXPECT_FALSE(QFileInfo::exists(RegistryFile::FileName()));
}

TEST(ClassRegistry, ARegistryThatCannotBeWrittenFailsTheCall) {
    comtest::MachineFolder folder;
    // A plain file named Registry stands where the registry's folder must go, so classes.ini
    // cannot be written and both directions report Failed with SELFREG_E_CLASS.
    comtest::writeBytes(folder.path(QStringLiteral("Registry")), "a file where the folder should be");
    for (const bool unregister : {false, true}) {
        const auto result = registry().CallRegistration(QStringLiteral(VX_FIXTURE_GOOD_LIBRARY), unregister);
        EXPECT_EQ(result.Outcome, RegistrationOutcome::Failed);
        EXPECT_EQ(result.Code, SELFREG_E_CLASS);
    }
}

TEST(ClassRegistry, ObjectsThatCannotBeMadeSayWhy) {
    comtest::MachineFolder folder;
    ASSERT_EQ(registry().CallRegistration(QStringLiteral(VX_FIXTURE_FAILING_LIBRARY), false).Outcome,
              RegistrationOutcome::Done);
    // Registry entries naming a library without the class object function, one not serving the
    // class, and one whose file is gone.
    ASSERT_TRUE(RegistryFile::Add({
        {QStringLiteral("Fixture.NoEntry"), QStringLiteral(VX_FIXTURE_GOOD_CLSID), QString(),
         comtest::canonical(VX_FIXTURE_NOENTRY_LIBRARY)},
        {QStringLiteral("Fixture.Unserved"), QStringLiteral(VX_FIXTURE_FAILING_CLSID), QString(),
         comtest::canonical(VX_FIXTURE_GOOD_LIBRARY)},
        {QStringLiteral("Fixture.Gone"), QStringLiteral(VX_FIXTURE_GOOD_CLSID), QString(),
         folder.path(QStringLiteral("gone.so"))},
    }));
    struct Case {
        const char* progId;
        QString error;
    };
    // Each reason names the library's canonical path where one is found; for Fixture.Unserved it
    // also gives the ClassID, the ProgID and the code the library returned, in hex.
    const Case cases[] = {
        {VX_FIXTURE_FAILING_PROGID, QStringLiteral(VX_FIXTURE_FAILING_TEXT)},
        {"Fixture.NoEntry",
         comtest::canonical(VX_FIXTURE_NOENTRY_LIBRARY) + " does not export DllGetClassObject"},
        {"Fixture.Unserved", comtest::canonical(VX_FIXTURE_GOOD_LIBRARY) + " does not serve the class " +
                                 VX_FIXTURE_FAILING_CLSID " of Fixture.Unserved (0x80040111)"},
        {"Fixture.Gone", folder.path(QStringLiteral("gone.so")) + " does not exist"},
        {"Fixture.Never", QStringLiteral("Fixture.Never is not registered")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progId);
        QString error;
        EXPECT_EQ(made(QString::fromUtf8(c.progId), &error), QString());
        EXPECT_EQ(error, c.error);
    }
}

} // namespace
