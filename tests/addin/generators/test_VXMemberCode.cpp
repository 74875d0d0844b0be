#include "GeneratorFixture.h"

#include "addin/generators/VXClassCode.h"
#include "addin/generators/VXMemberCode.h"
#include "addin/model/writing/VXCodeLines.h"
#include "platform/runtime/VBError.h"

#include <gtest/gtest.h>

namespace {

class MemberCode : public genfixture::GeneratorTest {};

// Some bases are written only for a member that has its Get part, the others whatever its parts; a
// comment block is written either way when the class asks for comments.
TEST_F(MemberCode, WhichBasesNeedTheGetPart) {
    struct Case {
        const char* base;
        bool needsGet;
        bool hasComment;
    };
    const Case cases[] = {
        {.base = "ClassName", .needsGet = true, .hasComment = false},
        {.base = "CopyFrom", .needsGet = true, .hasComment = false},
        {.base = "Clear", .needsGet = true, .hasComment = true},
        {.base = "Method", .needsGet = false, .hasComment = true},
        {.base = "Class_Terminate", .needsGet = false, .hasComment = true},
    };
    auto note = AddComponent("CNote", 7);
    VXClassCode generator;
    for (const Case& c : cases) {
        for (const bool comment : {false, true}) {
            for (const int32_t get : {0, 1}) {
                SCOPED_TRACE(std::string(c.base) + (comment ? " with comments" : "") + " Get " +
                             std::to_string(get));
                note->Comment(comment);
                auto member = note->NewMemberObject();
                member->MemberName(QStringLiteral("M") + QLatin1String(c.base));
                member->BaseOn(QLatin1String(c.base));
                member->HasMemberGet = get;
                VXMemberCode::WriteMember(generator, ClassType::VXClass, *note, *member, -1);
                const bool written = get == 1 || !c.needsGet || (comment && c.hasComment);
                EXPECT_EQ(member->CodeLines()->Count() > 0, written);
            }
        }
    }
}

// A list aspect asked of a generator that writes no lists is refused as a missing member is; the
// member then ends its generation without code.
TEST_F(MemberCode, AListBaseOfAClassGeneratorIsRefused) {
    auto note = AddComponent("CNote", 7);
    VXClassCode generator;
    for (const char* base : {"Count", "Add", "SortBy", "Contents"}) {
        SCOPED_TRACE(base);
        auto member = note->NewMemberObject();
        member->BaseOn(QLatin1String(base));
        try {
            VXMemberCode::WriteMember(generator, ClassType::VXClass, *note, *member, -1);
            FAIL() << "no error";
        } catch (const vb::Error& error) {
            EXPECT_EQ(error.number(), 438);
        }
        EXPECT_EQ(member->CodeLines()->Count(), 0);
    }
}

} // namespace
