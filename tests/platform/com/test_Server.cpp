/*
 * Checks Server, a class table as a library defines it: RegisterServer and UnregisterServer write
 * its classes to the registry file for the library file the Server's address lies in,
 * GetClassObject hands out a class's factory by ClassID, and the factory's CreateInstance turns a
 * throwing or empty maker into E_FAIL with error text. The servers are in static storage, as a
 * library's would be, so their address names a file; one made on the heap names none and cannot
 * register.
 */
#include "ComTestSupport.h"
#include "platform/com/RegistryFile.h"
#include "platform/com/Server.h"
#include "platform/runtime/VBError.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace vb::com;

class Plain : public vb::Object {
public:
    QString TypeName() const override { return QStringLiteral("Plain"); }
};

const QString kClassID = QStringLiteral("{0A1B2C3D-4E5F-4061-8273-94A5B6C7D8E9}");

// A class entry holds its ProgID, ClassID, description and a maker that returns a new Plain.
ServerClass plainClass(const QString& progId, const QString& classId = kClassID) {
    return {progId, classId, QStringLiteral("Plain"), [] { return std::make_shared<Plain>(); }};
}

// Servers in static storage, as a library defines them: their address names the file they live in.
Server goodServer({plainClass(QStringLiteral("Test.Plain"))});
// "]" would end a section header, so this ProgID cannot be kept in the file.
Server badProgIdServer({plainClass(QStringLiteral("Test.Plain")), plainClass(QStringLiteral("Bad]Name"))});
// Not a ClassID in its full braced form.
Server badClassIdServer({plainClass(QStringLiteral("Test.Plain"), QStringLiteral("0A1B2C3D"))});
// A description holding CR LF would start a new line in the file, here one that reads as a Library
// key.
Server lineBreakServer({{QStringLiteral("Test.Plain"), kClassID, QStringLiteral("Two\r\nLibrary=/x.so"),
                         [] { return std::make_shared<Plain>(); }}});

TEST(Server, AClassTableTheRegistryCannotHoldRegistersNothing) {
    comtest::MachineFolder folder;
    EXPECT_EQ(badProgIdServer.RegisterServer(), SELFREG_E_CLASS);
    EXPECT_EQ(badClassIdServer.RegisterServer(), SELFREG_E_CLASS);
    EXPECT_EQ(lineBreakServer.RegisterServer(), SELFREG_E_CLASS);
    // Not even Test.Plain of badProgIdServer was written, so one bad class keeps the whole table
    // out.
    EXPECT_FALSE(RegistryFile::Find(QStringLiteral("Test.Plain")));
    EXPECT_EQ(goodServer.RegisterServer(), S_OK);
    // Found under a lower-case spelling, so the lookup ignores case.
    const auto found = RegistryFile::Find(QStringLiteral("test.plain"));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->Library, goodServer.LibraryPath());
    EXPECT_FALSE(found->Library.isEmpty());
}

TEST(Server, AServerOutsideAnyLibraryFileCannotRegister) {
    comtest::MachineFolder folder;
    const auto onTheHeap =
        std::make_unique<Server>(std::vector<ServerClass>{plainClass(QStringLiteral("Test.Plain"))});
    // A Server on the heap has no library file, so both calls give E_UNEXPECTED.
    EXPECT_EQ(onTheHeap->RegisterServer(), E_UNEXPECTED);
    EXPECT_EQ(onTheHeap->UnregisterServer(), E_UNEXPECTED);
}

TEST(Server, ClassObjectsByClassIdentifierIgnoringCase) {
    IClassFactory* factory = nullptr;
    // The ClassID in lower case still finds the class.
    EXPECT_EQ(goodServer.GetClassObject(kClassID.toLower().toUtf8().constData(), &factory), S_OK);
    ASSERT_NE(factory, nullptr);
    std::shared_ptr<vb::Object> object;
    QString error;
    EXPECT_EQ(factory->CreateInstance(object, error), S_OK);
    ASSERT_TRUE(object);
    EXPECT_EQ(object->TypeName(), QStringLiteral("Plain"));

    EXPECT_EQ(goodServer.GetClassObject("{00000000-0000-0000-0000-000000000000}", &factory),
              CLASS_E_CLASSNOTAVAILABLE);
    // On a failed lookup the factory pointer is set to null.
    EXPECT_EQ(factory, nullptr);
    EXPECT_EQ(goodServer.GetClassObject(nullptr, &factory), E_POINTER);
    EXPECT_EQ(goodServer.GetClassObject("x", nullptr), E_POINTER);
    EXPECT_EQ(goodServer.CanUnloadNow(), S_FALSE);
}

TEST(Server, NoExceptionLeavesAFactory) {
    struct Case {
        const char* name;
        std::function<std::shared_ptr<vb::Object>()> create;
        QString error;
    };
    const Case cases[] = {
        {"a vb::Error", []() -> std::shared_ptr<vb::Object> { throw vb::Error(7, "T", "Out of memory"); },
         QStringLiteral("Out of memory")},
        {"a standard exception", []() -> std::shared_ptr<vb::Object> { throw std::runtime_error("broken"); },
         QStringLiteral("broken")},
        {"anything else", []() -> std::shared_ptr<vb::Object> { throw 3; },
         QStringLiteral("Test.Throwing failed to make its object")},
        {"no object", [] { return std::shared_ptr<vb::Object>(); },
         QStringLiteral("Test.Throwing made no object")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Server server({{QStringLiteral("Test.Throwing"), kClassID, QStringLiteral("T"), c.create}});
        IClassFactory* factory = nullptr;
        ASSERT_EQ(server.GetClassObject(kClassID.toUtf8().constData(), &factory), S_OK);
        // The object starts out set, so the test sees CreateInstance clear it on failure.
        std::shared_ptr<vb::Object> object = std::make_shared<Plain>();
        QString error;
        EXPECT_EQ(factory->CreateInstance(object, error), E_FAIL);
        EXPECT_FALSE(object);
        // A vb::Error or standard exception gives its own text; anything else, or an empty result,
        // gives a text with the ProgID.
        EXPECT_EQ(error, c.error);
    }
}

} // namespace
