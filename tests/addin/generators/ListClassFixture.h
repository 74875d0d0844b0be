#pragma once
// A class of a list kind with its standard members as the class dialog leaves it, and the shared
// template objects the list generators write through.
#include "addin/generators/VXGeneratorFactory.h"
#include "addin/generators/VXKeyListCode.h"
#include "addin/generators/VXModClassCode.h"
#include "addin/generators/VXTemplateObjects.h"
#include "addin/generators/VXmodListCode.h"
#include "addin/model/design/VXComponent.h"
#include "addin/model/design/VXComponents.h"
#include "addin/model/design/VXMember.h"
#include "addin/model/writing/VXCodeLines.h"
#include "platform/runtime/Variant.h"
#include "tests/support/AddInProcessState.h"

#include "VBLines.h"

#include <QRegularExpression>

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace listfixture {

constexpr int32_t kAll = -1;
constexpr int32_t kFn = 0;
constexpr int32_t kLet = 1;
constexpr int32_t kSet = 2;
constexpr int32_t kGet = 3;

class ListClass {
public:
    ListClass(int32_t nClassType, const QString& name = QStringLiteral("Orders")) {
        model = std::make_shared<VXComponents>();
        component = model->NewComponentObject();
        component->ClassTypeInitialize(ClassType(nClassType));
        component->ComponentName(name);
        component->LoadKeyDefault();
        model->AddItem(component, name);
    }

    VXComponent& C() { return *component; }
    VXMember& M(const QString& name) {
        std::shared_ptr<VXMember> member;
        if (!component->ItemFn(vb::Variant(name), member) || !member)
            throw std::logic_error("fixture lacks member " + name.toStdString());
        return *member;
    }
    VXMember& AddMember(const QString& name, const QString& baseOn, int32_t memberType,
                        const QString& arguments, const QString& returnType) {
        auto member = component->NewMemberObject();
        member->MemberName(name);
        member->BaseOn(baseOn);
        member->MemberType(static_cast<MemberKind>(memberType));
        member->Arguments(arguments);
        member->ReturnType(returnType);
        member->IsVexlane(Origin::Generated);
        member->Status(1);
        component->AddItem(member, name);
        return *member;
    }
    void RemoveMember(const QString& name) {
        int32_t index = 0;
        if (component->Exists(name, index))
            component->RemoveAt(index);
    }

private:
    std::shared_ptr<VXComponents> model;
    std::shared_ptr<VXComponent> component;
};

// Starts the module data, which makes the generators' template objects.
class KeyListTest : public ::testing::Test {
protected:
    static QStringList Lines(const VXCodeLines& lines) {
        return lines.Count() == 0 ? QStringList() : lines.ClassCodeText().split(QStringLiteral("\r\n"));
    }

    testsupport::AddInProcessState state{{.registerGenerators = VXGeneratorFactory::Register}};
    VXKeyListCode generator;
};

// The growth of the record array, run from the generated lines: the line that grows DataArr stands
// before the one that raises the count and grows it to the same size as before; once the count is
// raised nothing can refuse the Add any more, so a failed Add leaves count and records as they were.
inline void ExpectCountRaisedLast(const QStringList& text) {
    const qsizetype raise = text.indexOf(QStringLiteral("\tmCount = mCount + 1"));
    ASSERT_GT(raise, 0);
    const qsizetype end = text.indexOf(QStringLiteral("\tExit Function"), raise);
    ASSERT_GT(end, raise);
    static const QRegularExpression refusal(QStringLiteral(R"(GoTo |ReDim |Exists\(|HashTable(Index|ReBuild))"));
    for (qsizetype i = raise + 1; i < end; ++i)
        EXPECT_FALSE(refusal.match(text[i]).hasMatch()) << text[i].toStdString();
    static const QRegularExpression grow(
        QStringLiteral(R"(^\s*If (.+) Then\s+ReDim Preserve DataArr\(1 To (.+)\) [Aa]s \w+$)"));
    const qsizetype growth = text.indexOf(grow);
    if (growth < 0)
        return; // the hashed collection grows through HashTableReBuild before it searches
    EXPECT_LT(growth, raise);
    const auto m = grow.match(text[growth]);
    const QString growLine =
        QStringLiteral("If %1 Then ubound = %2")
            .arg(m.captured(1).replace(QStringLiteral("UBound(DataArr)"), QStringLiteral("ubound")),
                 m.captured(2));
    struct Case {
        int64_t count, ubound, granularity, grownTo;
    };
    const Case cases[] = {
        {0, 16, 16, 16}, {15, 16, 16, 16}, {16, 16, 16, 33}, {33, 33, 20, 54}, {0, 0, 16, 17}};
    for (const Case& c : cases) {
        vblines::Variables v{{QStringLiteral("mcount"), c.count},
                             {QStringLiteral("ubound"), c.ubound},
                             {QStringLiteral("mgranularity"), c.granularity}};
        vblines::Run(growLine, v);
        vblines::Run(text[raise], v);
        EXPECT_EQ(v.value(QStringLiteral("ubound")), c.grownTo) << "count " << c.count;
        EXPECT_EQ(v.value(QStringLiteral("mcount")), c.count + 1);
    }
}

} // namespace listfixture
