/*
 * Checks that the Glyphtag library works as a class server. Registering it records a ProgID and
 * class identifier for each of its three controls, ClassRegistry::CreateObject makes each control
 * by ProgID, and unregistering removes the records. A program linked against the library can also
 * ask DllGetClassObject for a factory by class identifier directly.
 */
#include "LabelTest.h"

#include "labels/GlyphtagClassIds.h"
#include "platform/com/ClassRegistry.h"
#include "platform/com/RegistryFile.h"

#include <QFileInfo>

// Declared here so the test calls the library's exported factory entry point itself rather than
// going through the registry.
extern "C" vb::com::HRESULT DllGetClassObject(const char* rclsid, vb::com::IClassFactory** ppv);

namespace {

using namespace labeltest;

class GlyphtagServerTest : public widgettest::MachineTest {};

TEST_F(GlyphtagServerTest, RegistersItsControlsAndMakesEachByProgID) {
    auto& registry = vb::com::ClassRegistry::Instance();
    const QString library = QString::fromUtf8(VX_GLYPHTAG_LIBRARY);
    // CallRegistration registers with false and unregisters with true, as the final check that the
    // EditLabel ProgID is gone shows.
    ASSERT_EQ(registry.CallRegistration(library, false).Outcome, vb::com::RegistrationOutcome::Done);
    const struct {
        const char* progId;
        const char* classId;
        QString typeName;
    } rows[] = {
        {Glyphtags::kEditLabelProgID, Glyphtags::kEditLabelClassID, QStringLiteral("EditLabel")},
        {Glyphtags::kEditLabelMProgID, Glyphtags::kEditLabelMClassID, QStringLiteral("EditLabelM")},
        {Glyphtags::kGlyphtagProgID, Glyphtags::kGlyphtagClassID, QStringLiteral("Glyphtag")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.progId);
        const auto registered = vb::com::RegistryFile::Find(QString::fromLatin1(row.progId));
        ASSERT_TRUE(registered.has_value());
        EXPECT_EQ(registered->ClassID, QString::fromLatin1(row.classId));
        // The registry stores the library's canonical path, so it compares equal to the canonical
        // form of VX_GLYPHTAG_LIBRARY.
        EXPECT_EQ(registered->Library, QFileInfo(library).canonicalFilePath());
        QString error;
        std::shared_ptr<vb::Object> made = registry.CreateObject(QString::fromLatin1(row.progId), &error);
        ASSERT_TRUE(made) << error.toStdString();
        EXPECT_EQ(made->TypeName(), row.typeName);
        auto* control = dynamic_cast<LabelControl*>(made.get());
        ASSERT_NE(control, nullptr);
        // Each of the three classes, once InitNew runs, starts with the caption Label.
        control->InitNew();
        EXPECT_EQ(control->Caption(), QStringLiteral("Label"));
    }
    ASSERT_EQ(registry.CallRegistration(library, true).Outcome, vb::com::RegistrationOutcome::Done);
    EXPECT_FALSE(vb::com::RegistryFile::Find(QString::fromLatin1(Glyphtags::kEditLabelProgID)).has_value());
}

TEST_F(GlyphtagServerTest, AProgramThatLinksTheLibraryMakesControlsByClassIdentifier) {
    vb::com::IClassFactory* factory = nullptr;
    ASSERT_EQ(DllGetClassObject(Glyphtags::kGlyphtagClassID, &factory), vb::com::S_OK);
    std::shared_ptr<vb::Object> made;
    QString error;
    ASSERT_EQ(factory->CreateInstance(made, error), vb::com::S_OK);
    QWidget form;
    // QPointer tracks the widget's lifetime and turns null if the widget is destroyed.
    QPointer<Glyphtag> tag = dynamic_cast<Glyphtag*>(made.get());
    ASSERT_TRUE(tag);
    tag->setParent(&form);
    // Dropping made must not destroy a widget that has a parent, because the form now owns it.
    made.reset();
    EXPECT_FALSE(tag.isNull()) << "placed on a form, the form owns it";
    EXPECT_NE(DllGetClassObject("{00000000-0000-0000-0000-000000000000}", &factory), vb::com::S_OK);
}

} // namespace
