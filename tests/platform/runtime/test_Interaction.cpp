/*
 * Registers a factory under a class name and creates an object through it by that name written in
 * other case. It then registers a null factory and expects creation by name to throw error 429.
 */
#include "platform/runtime/Interaction.h"
#include "platform/runtime/VBError.h"

#include <gtest/gtest.h>

namespace {

struct Widget : vb::Object {
    QString TypeName() const override { return QStringLiteral("Widget"); }
};

TEST(Interaction, CreatesRegisteredClassesByName) {
    vb::RegisterCreatable(QStringLiteral("Demo.Widget"), [] { return std::make_shared<Widget>(); });
    auto object = vb::CreateObject(QStringLiteral("demo.widget"));
    ASSERT_TRUE(object);
    EXPECT_EQ(vb::TypeName(object), QStringLiteral("Widget"));
    EXPECT_EQ(vb::TypeName(nullptr), QStringLiteral("Nothing"));
    // Once the null factory is registered, CreateObject throws instead of returning an object.
    vb::RegisterCreatable(QStringLiteral("Demo.Widget"), nullptr);
    try {
        vb::CreateObject(QStringLiteral("Demo.Widget"));
        FAIL();
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number(), 429);
    }
}

} // namespace
