// A member generating its own code: the dispatch by base, the comment switch, the declaration-only
// bodies, the handing over of the text, and the silent end of a generation that fails.
#include "MainRoadFixture.h"

#include "addin/model/writing/VXCodeLines.h"

using namespace mainroad;

namespace {

// Splits on "\r\n", the line break the buffer's text uses; a member with no lines gives an empty
// list instead of a list of one empty line.
QStringList BufferLines(const VXMember& member) {
    const auto& lines = *member.CodeLines();
    return lines.Count() > 0 ? lines.ClassCodeText().split(QStringLiteral("\r\n")) : QStringList();
}

// The lines without the empty ones that part the procedures.
QStringList TextLines(const VXMember& member) {
    QStringList lines = BufferLines(member);
    // Removing the empty strings makes first() the first real line, whether that is the comment or
    // the first declaration.
    lines.removeAll(QString());
    return lines;
}

// Resetting both flags first lets a test tell whether CreateProcedure set them, since a generation
// that fails leaves them as they were.
void ClearFlags(VXMember& member) {
    member.NewComponent(false);
    member.Changed(false);
}

} // namespace

TEST_F(MainRoadTest, AClassPropertyWritesItsCommentThenLetThenGet) {
    auto component = Design(QStringLiteral("CNote"), 7);
    auto size =
        AddProperty(*component, QStringLiteral("Size"), QStringLiteral("Class_Data"), QStringLiteral("Long"));
    component->Comment(true);
    // With the component's comment switch on, the text opens with a '# comment line. This is
    // followed by the Let and then the Get, and a Long gets no Set.
    size->CreateProcedure(-1, false, true);
    const QStringList lines = BufferLines(*size);
    const qsizetype let = lines.indexOf(QStringLiteral("Public Property Let Size(Size As Long)"));
    const qsizetype get = lines.indexOf(QStringLiteral("Public Property Get Size() As Long"));
    // indexOf gives -1 when the line is missing, so greater than 0 requires the Let to be present
    // and to follow at least the leading separator line.
    ASSERT_GT(let, 0);
    EXPECT_GT(get, let);
    EXPECT_TRUE(TextLines(*size).first().startsWith(QStringLiteral("'#")));
    EXPECT_FALSE(lines.join(u'\n').contains(QStringLiteral("Property Set")));
    EXPECT_TRUE(size->NewComponent());
    EXPECT_TRUE(size->Changed());

    // Switched off, the same call writes no comment, and the first non-empty line is the Let
    // itself.
    component->Comment(false);
    size->CreateProcedure(-1, false, true);
    EXPECT_FALSE(BufferLines(*size).join(u'\n').contains(QStringLiteral("'#")));
    EXPECT_EQ(TextLines(*size).first(), QStringLiteral("Public Property Let Size(Size As Long)"));
}

TEST_F(MainRoadTest, AKeyMemberOutsideTheKeyedKindsWritesNothing) {
    auto component = Design(QStringLiteral("CNote"), 7);
    auto key =
        AddProperty(*component, QStringLiteral("Code"), QStringLiteral("Key"), QStringLiteral("String"));
    component->Comment(true);
    ClearFlags(*key);
    // In a plain class (kind 7) a Key member has no writer, so with comments on nothing is written
    // and the cleared flags stay false.
    key->CreateProcedure(-1, false, true);
    EXPECT_EQ(key->CodeLines()->Count(), 0);
    EXPECT_FALSE(key->NewComponent()) << "a failed generation is not marked new";
    EXPECT_FALSE(key->Changed());

    // With comments off the generation still writes no lines, yet it marks the member new and
    // changed, unlike the commented run above.
    component->Comment(false);
    key->CreateProcedure(-1, false, true);
    EXPECT_EQ(key->CodeLines()->Count(), 0);
    EXPECT_TRUE(key->NewComponent());
    EXPECT_TRUE(key->Changed());
}

TEST_F(MainRoadTest, TheKeyOfAKeyedListIsWrittenByTheKeyWriters) {
    auto component = Design(QStringLiteral("KLNotes"), 2);
    component->Comment(true);
    const auto key = component->Item(QStringLiteral("Key"));
    key->CreateProcedure(-1, false, true);
    const QString text = TextLines(*key).join(u'\n');
    EXPECT_TRUE(text.startsWith(QStringLiteral("'#")));
    EXPECT_TRUE(text.contains(QStringLiteral("Public Property Let Key(ByVal Index as Long, Key As String)")));
    EXPECT_TRUE(text.contains(QStringLiteral("Public Property Get Key(ByVal Index as Long) As String")));
}

TEST_F(MainRoadTest, AListAspectOfAPlainClassEndsTheGenerationSilently) {
    auto component = Design(QStringLiteral("CNote"), 7);
    auto count = AddMember(*component, QStringLiteral("Count"), QStringLiteral("Count"), 1, QString(),
                           QStringLiteral("Long"));
    ClearFlags(*count);
    // A Count member in a plain class ends without lines, without setting Changed and without
    // showing any message.
    count->CreateProcedure(-1, false, true);
    EXPECT_EQ(count->CodeLines()->Count(), 0);
    EXPECT_FALSE(count->Changed());
    EXPECT_TRUE(messages->shown().empty());
}

TEST_F(MainRoadTest, BasesThatWriteNothingAndKindsWithoutGenerator) {
    auto component = Design(QStringLiteral("CNote"), 7);
    // These bases, the empty one included, write no lines, yet the member is still flagged new and
    // changed.
    for (const char* base : {"FindAll", "Unknown", ""}) {
        SCOPED_TRACE(base);
        auto member = AddMember(*component, QStringLiteral("M") + QLatin1String(base), QLatin1String(base), 1,
                                QString(), QString());
        ClearFlags(*member);
        member->CreateProcedure(-1, false, true);
        EXPECT_EQ(member->CodeLines()->Count(), 0);
        EXPECT_TRUE(member->NewComponent());
        EXPECT_TRUE(member->Changed());
    }
    // Kinds 0 and 9 have no generator for a List_Data property, so nothing is written and both
    // flags stay cleared.
    for (const int32_t kind : {0, 9}) {
        SCOPED_TRACE(kind);
        auto other = Design(QStringLiteral("C%1").arg(kind), kind);
        auto member =
            AddProperty(*other, QStringLiteral("Size"), QStringLiteral("List_Data"), QStringLiteral("Long"));
        ClearFlags(*member);
        member->CreateProcedure(-1, false, true);
        EXPECT_EQ(member->CodeLines()->Count(), 0);
        EXPECT_FALSE(member->NewComponent());
        EXPECT_FALSE(member->Changed());
    }
}

TEST_F(MainRoadTest, ClassInitializeIsWrittenWhateverItsAccessors) {
    auto component = Design(QStringLiteral("CNote"), 7);
    const auto init = component->Item(QStringLiteral("Class_Initialize"));
    // Even with its Get switched off, Class_Initialize is written as a Private Sub.
    init->HasMemberGet = 0;
    init->CreateProcedure(-1, false, true);
    EXPECT_TRUE(BufferLines(*init).contains(QStringLiteral("Private Sub Class_Initialize()")));
}

TEST_F(MainRoadTest, DeclarationOnlyBodiesOfAPropertyWithEveryAccessor) {
    auto component = Design(QStringLiteral("CNote"), 7);
    auto size = AddProperty(*component, QStringLiteral("Size"), QStringLiteral("Class_Data"),
                            QStringLiteral("Variant"));
    size->HasMemberSet = 1;
    size->HasMemberFn = 1;
    // With Let, Set, Get and Fn all set, each procedure comes as four lines: a blank line, the
    // declaration, the member marker, and the End.
    size->CreateInterface(MemberKind::Property, -1, true);
    const QString marker = QStringLiteral("'//Warning - DO NOT Remove - VexlaneMap:1:Class_Data");
    const QStringList expected = {
        "",     "Public Property Let Size(Size As Variant)",
        marker, "End Property",
        "",     "Public Property Set Size(Size As Variant)",
        marker, "End Property",
        "",     "Public Property Get Size() As Variant",
        marker, "End Property",
        "",     "Public Function SizeFn(Size As Variant) As Boolean",
        marker, "End Function",
    };
    EXPECT_EQ(BufferLines(*size), expected);
    // Asking for procedure 3 alone gives only the Get. Its block is elements 8 to 11 of the full
    // list, that is expected.mid(8, 4): the blank line, the Get, the marker and End Property.
    size->CreateInterface(MemberKind::Property, 3, true);
    EXPECT_EQ(BufferLines(*size), expected.mid(8, 4));
}

TEST_F(MainRoadTest, TheTextIsHandedOverOnceAndOnlyForAnActiveMember) {
    auto component = Design(QStringLiteral("CNote"), 7);
    auto size =
        AddProperty(*component, QStringLiteral("Size"), QStringLiteral("Class_Data"), QStringLiteral("Long"));
    size->CreateProcedure(-1, false, true);
    EXPECT_FALSE(size->ClassCodeText().isEmpty());
    EXPECT_FALSE(size->Changed());
    EXPECT_FALSE(size->NewComponent());
    EXPECT_TRUE(size->ClassCodeText().isEmpty());

    size->CreateProcedure(-1, false, true);
    // With Status 0 the member is inactive, so the freshly generated text is not handed over and
    // Changed stays false.
    size->Status(0);
    EXPECT_TRUE(size->ClassCodeText().isEmpty());
    EXPECT_FALSE(size->Changed());
}
