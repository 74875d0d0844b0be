// Whole modules of designs that once wrote code the platform refuses or misreads: keys of a type other
// than String, array and record fields of a list that implements IVXPropertyBag, and a persistable
// class whose object member follows a value member. The designs are made as the dialogs make them, in
// a project whose standard module declares the record type; the modules are checked against golden
// files under tests/golden/classes, which the structural checker reads as well.
#include "tests/mainroad/GoldenModuleTest.h"

#include <QRegularExpression>

#include <algorithm>
#include <map>

namespace {

using mainroad::MatchesGoldenModule;
using mainroad::SavedFile;

class DesignedGolden : public mainroad::GoldenModuleTest {
protected:
    // The property-bag classes every persistable design builds on, and the standard module that
    // declares the project's record type.
    void SetUpProject() {
        AddProjectFile(QStringLiteral("Records.bas"), QStringLiteral("Module=modRecords; Records.bas"),
                       {"Attribute VB_Name = \"modRecords\"", "Option Explicit", "Public Type TRec",
                        "    Day As Long", "    Note As String", "End Type"});
        model->AddModVexlane(*vbe);
        Design(QStringLiteral("IVXPropertyBag"), 6);
        Design(QStringLiteral("VXPropertyBag"), 5);
    }

    QString Procedure(const QString& module, const QString& header) {
        const QString text = ModuleText(module);
        const qsizetype from = text.indexOf(header);
        if (from < 0)
            return QString();
        return text.mid(
            from, text.indexOf(QRegularExpression(QStringLiteral("\r\nEnd (Sub|Function)")), from) - from);
    }

    // Puts another text in place of the Function whose first line starts with the head, its End kept:
    // a procedure as an earlier version wrote it.
    void ReplaceFunction(const QString& module, const QString& head, const QString& text) {
        const auto code = Module(module);
        int32_t first = 1;
        while (first <= code->CountOfLines() && !code->Lines(first, 1).startsWith(head))
            ++first;
        int32_t end = first;
        while (end <= code->CountOfLines() && code->Lines(end, 1) != QLatin1String("End Function"))
            ++end;
        ASSERT_LE(end, code->CountOfLines());
        code->DeleteLines(first, end - first);
        code->InsertLines(first, text);
    }
};

// A Long key is hashed through its text in a String; an omitted key is the key 0.
TEST_F(DesignedGolden, LongKeyedListAndHashedCollection) {
    SetUpProject();
    const auto list = Design(QStringLiteral("KLNumbers"), 2);
    list->Item(QStringLiteral("Key"))->ReturnType(QStringLiteral("Long"));
    AddRecordProperty(*list, QStringLiteral("Label"), QStringLiteral("String"));
    const auto hashed = Design(QStringLiteral("HCNumbers"), 1);
    hashed->Item(QStringLiteral("Key"))->ReturnType(QStringLiteral("Long"));
    AddRecordProperty(*hashed, QStringLiteral("Label"), QStringLiteral("String"));
    ASSERT_NO_FATAL_FAILURE(WriteAndSave());
    EXPECT_TRUE(Golden(QStringLiteral("KLNumbers")));
    EXPECT_TRUE(Golden(QStringLiteral("HCNumbers")));

    const QString hash =
        Procedure(QStringLiteral("HCNumbers"), QStringLiteral("\r\nPrivate Function HashCodeCalc(")).mid(2);
    const QString declaration = QStringLiteral("Private Function HashCodeCalc(Key As Long) As Long");
    EXPECT_EQ(hash.left(declaration.size()), declaration);
    for (const char* line : {"Dim strLen As Long, nHashCode As Long, i As Long, sKey As String",
                             "\tsKey = Key: strLen = Len(sKey)",
                             "\tVX_CopyMemory ByVal VarPtr(Buffer(1)), ByVal StrPtr(sKey), strLen * 2"})
        EXPECT_TRUE(hash.contains(QLatin1String(line))) << line;
    EXPECT_FALSE(hash.contains(QStringLiteral("Len(Key)")));
    EXPECT_FALSE(hash.contains(QStringLiteral("StrPtr(Key)")));
    const QString add = Procedure(QStringLiteral("HCNumbers"), QStringLiteral("\r\nPublic Function Add("));
    EXPECT_TRUE(add.contains(QStringLiteral("Optional Key As Long")));
    EXPECT_FALSE(add.contains(QStringLiteral("Len(Key)")));
}

// A module of a Long-keyed hashed collection written by an earlier version holds the String form of
// the key's lines; its next update replaces them, and it then reads back and updates unchanged.
TEST_F(DesignedGolden, AnUpdateMendsTheKeyLinesEarlierVersionsWrote) {
    SetUpProject();
    const auto hashed = Design(QStringLiteral("HCNumbers"), 1);
    hashed->Item(QStringLiteral("Key"))->ReturnType(QStringLiteral("Long"));
    ASSERT_NO_FATAL_FAILURE(WriteAndSave());
    const QString mended = ModuleText(QStringLiteral("HCNumbers"));
    const std::pair<const char*, const char*> earlier[] = {
        {"\tIf Not IsMissing(Key) Then", "\tIf Len(Key) > 0 Then"},
        {"Dim strLen As Long, nHashCode As Long, i As Long, sKey As String",
         "Dim strLen As Long, nHashCode As Long, i As Long"},
        {"\tsKey = Key: strLen = Len(sKey)", "\tstrLen = Len(Key)"},
        {"ByVal StrPtr(sKey), strLen * 2", "ByVal StrPtr(Key), strLen * 2"},
    };
    const auto code = Module(QStringLiteral("HCNumbers"));
    for (const auto& [now, before] : earlier) {
        bool found = false;
        for (int32_t line = 1; line <= code->CountOfLines(); ++line) {
            const QString text = code->Lines(line, 1);
            if (text.contains(QLatin1String(now))) {
                code->ReplaceLine(line, QString(text).replace(QLatin1String(now), QLatin1String(before)));
                found = true;
            }
        }
        EXPECT_TRUE(found) << now;
    }
    ASSERT_NE(ModuleText(QStringLiteral("HCNumbers")), mended);
    ASSERT_NO_FATAL_FAILURE(SaveAndReopen());
    model = ReadBack();
    model->Item(QStringLiteral("HCNumbers"))->Changed(true);
    UpdateProject();
    EXPECT_TRUE(messages->shown().empty());
    const QString updated = ModuleText(QStringLiteral("HCNumbers"));
    for (const auto& [now, before] : earlier) {
        EXPECT_EQ(updated.count(QLatin1String(now)), mended.count(QLatin1String(now))) << now;
        EXPECT_FALSE(updated.contains(QLatin1String(before) + QStringLiteral("\r\n"))) << before;
    }
}

// Array and record fields of a keyed list that implements IVXPropertyBag: an array is streamed per
// record through a Variant, a record or an array of records is named in a comment and never passes
// through a Variant, and none is a sort field.
TEST_F(DesignedGolden, ArrayAndRecordFieldsOfAPersistableKeyedList) {
    SetUpProject();
    const auto list = Design(QStringLiteral("KLScores"), 2);
    AddRecordProperty(*list, QStringLiteral("Scores"), QStringLiteral("Long()"));
    AddRecordProperty(*list, QStringLiteral("When"), QStringLiteral("TRec"));
    AddRecordProperty(*list, QStringLiteral("Label"), QStringLiteral("String"));
    AddRecordProperty(*list, QStringLiteral("Whens"), QStringLiteral("TRec()"));
    AddProperty(*list, QStringLiteral("Stamp"), QStringLiteral("Class_Data"), QStringLiteral("TRec"));
    AddProperty(*list, QStringLiteral("Stamps"), QStringLiteral("Class_Data"), QStringLiteral("TRec()"));
    list->Interface_Add(QStringLiteral("IVXPropertyBag"));
    ASSERT_NO_FATAL_FAILURE(WriteAndSave());
    EXPECT_TRUE(Golden(QStringLiteral("KLScores")));
    // The checker learns the project's record types from the standard module beside the goldens.
    EXPECT_TRUE(MatchesGoldenModule(QStringLiteral("Records.bas"),
                                    SavedFile(*project->VBComponents()->Item(QStringLiteral("modRecords")))));

    const QString text = ModuleText(QStringLiteral("KLScores"));
    for (const char* line :
         {"If IsArray(PropBag.ReadProperty(\"\", , nCount + 1)) Then .Scores = PropBag.ReadProperty(\"\", , "
          "nCount + 1)",
          "PropBag.WriteProperty \"\", .Scores, , nCount + 1",
          "'DataArr(i).When holds a record, which is not copied through a Variant",
          "'.When holds a record, which is not copied through a Variant",
          "'mStamp holds a record, which is not copied through a Variant", "Case \"label\"",
          "\t\tDim vxEmpty_TRec As TRec\r\n\t\tmStamp = vxEmpty_TRec\r\n",
          "\t\tDataArr(Index).When = vxEmpty_TRec\r\n",
          "'DataArr(i).Whens holds a record, which is not copied through a Variant",
          "'.Whens holds a record, which is not copied through a Variant",
          "'mStamps holds a record, which is not copied through a Variant", "\t\tErase mStamps\r\n",
          "\t\tErase DataArr(Index).Whens\r\n"})
        EXPECT_TRUE(text.contains(QLatin1String(line))) << line;
    for (const char* line :
         {"Arr() As Long()", "ScoresArr", "WhenArr", "VarPtr(DataArr(1).Scores)", "VarPtr(DataArr(1).When)",
          "Case \"scores\"", "Case \"when\"", "ReadProperty(\"Stamp\")", ", mStamp",
          "CopyItemValue = mStamps", "mStamps = .CopyItemValue", ".Whens = PropBag", ", .Whens, ",
          "= .CopyItemValue(Index, 6)"})
        EXPECT_FALSE(text.contains(QLatin1String(line))) << line;
    // A record member keeps its entry number: the stream is written with an empty entry in its place.
    EXPECT_TRUE(text.contains(QStringLiteral(
        "\tPropBag.WriteProperty \"\", Empty, , 6\r\n\t'mStamps holds a record, which is not copied "
        "through a Variant\r\n\tPropBag.WriteProperty \"\", Empty, , 7\r\n\tPropBag.WriteProperty "
        "\"\", mUnique, , 8")));
}

// A module written before the clearing sections reset records, the read section sorted the records it
// reads and Compare was kept to its setter's values where it is loaded holds the sections in their
// earlier form; its next update rewrites the sections and brings those lines in, while the bodies keep
// what they were written with.
TEST_F(DesignedGolden, AnUpdateBringsEarlierSectionsUpToDate) {
    SetUpProject();
    const auto list = Design(QStringLiteral("KLScores"), 2);
    AddRecordProperty(*list, QStringLiteral("When"), QStringLiteral("TRec"));
    AddProperty(*list, QStringLiteral("Stamp"), QStringLiteral("Class_Data"), QStringLiteral("TRec"));
    list->Interface_Add(QStringLiteral("IVXPropertyBag"));
    ASSERT_NO_FATAL_FAILURE(WriteAndSave());
    const QString written = ModuleText(QStringLiteral("KLScores"));
    // In each section, a line now written and what an earlier version wrote in its place (none: nothing).
    struct Earlier {
        const char* section;
        const char* now;
        const char* before;
    };
    const Earlier earlier[] = {
        {"ClassMemberNullStart", "\t\tDim vxEmpty_TRec As TRec", nullptr},
        {"ClassMemberNullStart", "\t\tmStamp = vxEmpty_TRec",
         "\t\t'mStamp holds a record: its fields keep their values"},
        {"DataNullStart", "\t\tDim vxEmpty_TRec As TRec", nullptr},
        {"DataNullStart", "\t\tDataArr(Index).When = vxEmpty_TRec",
         "\t\t'DataArr(Index).When holds a record: its fields keep their values"},
        {"ClassMemberCopyToStart", "\t\t\tIf mCompare <> vbBinaryCompare Then mCompare = vbTextCompare",
         nullptr},
        {"PropBagReadPropStart", "\tIf mCompare <> vbBinaryCompare Then mCompare = vbTextCompare", nullptr},
        {"PropBagReadPropStart", "\t\t'Set SortBy before you do any action requiring a comparison", nullptr},
        {"PropBagReadPropStart", "\t\tSortBy \"Key\", mSorted", nullptr},
    };
    const auto code = Module(QStringLiteral("KLScores"));
    for (const Earlier& e : earlier) {
        SCOPED_TRACE(std::string(e.section) + ": " + e.now);
        int32_t line = 1;
        while (line <= code->CountOfLines() && !code->Lines(line, 1).endsWith(QLatin1String(e.section)))
            ++line;
        while (line <= code->CountOfLines() && code->Lines(line, 1) != QLatin1String(e.now))
            ++line;
        ASSERT_LE(line, code->CountOfLines());
        if (e.before)
            code->ReplaceLine(line, QLatin1String(e.before));
        else
            code->DeleteLines(line);
    }
    ASSERT_NE(ModuleText(QStringLiteral("KLScores")), written);
    ASSERT_NO_FATAL_FAILURE(SaveAndReopen());
    model = ReadBack();
    model->Item(QStringLiteral("KLScores"))->Changed(true);
    UpdateProject();
    EXPECT_TRUE(messages->shown().empty());
    // A rewritten section takes the indent of an update, so the lines are compared without it.
    const auto count = [](const QString& text, const char* line) {
        qsizetype n = 0;
        for (const QString& each : text.split(QStringLiteral("\r\n")))
            n += each.trimmed() == QLatin1String(line).trimmed() ? 1 : 0;
        return n;
    };
    const QString updated = ModuleText(QStringLiteral("KLScores"));
    for (const Earlier& e : earlier) {
        SCOPED_TRACE(e.now);
        EXPECT_EQ(count(updated, e.now), count(written, e.now));
        if (e.before) { // a body keeps what it was written with
            EXPECT_EQ(count(updated, e.before), count(written, e.before));
        }
    }
}

// A plain class writes by name, so its object test names the property too, whatever the order of the
// names; a member the bag cannot store is left out of both bodies: a picture, and a class of the project
// without IVXPropertyBag, while a class with it is stored and read back into a new object of its class
// (the bag creates public classes alone), a stored Nothing staying Nothing. A module written with the
// earlier read line gets the new one at its next update.
TEST_F(DesignedGolden, PersistableClassTestsObjectsByName) {
    SetUpProject();
    const auto note = Design(QStringLiteral("CNote"), 7);
    AddProperty(*note, QStringLiteral("Title"), QStringLiteral("Class_Data"), QStringLiteral("String"));
    auto owner = AddProperty(*note, QStringLiteral("Owner"), QStringLiteral("Class_Data"),
                             QStringLiteral("VXPropertyBag"), false);
    owner->HasMemberSet = 1;
    auto reply = AddProperty(*note, QStringLiteral("Reply"), QStringLiteral("Class_Data"),
                             QStringLiteral("CNote"), false);
    reply->HasMemberSet = 1;
    auto picture = AddProperty(*note, QStringLiteral("Picture"), QStringLiteral("Class_Data"),
                               QStringLiteral("StdPicture"), false);
    picture->HasMemberSet = 1;
    note->Interface_Add(QStringLiteral("IVXPropertyBag"));
    ASSERT_NO_FATAL_FAILURE(WriteAndSave());
    EXPECT_TRUE(Golden(QStringLiteral("CNote")));

    const QString text = ModuleText(QStringLiteral("CNote"));
    // An update writes the section one tab further in.
    const auto readReply = [](const QString& tabs) {
        return QStringLiteral(
                   "\r\n%1If PropBag.PropIsObject(\"Reply\") Then\r\n%1\tIf PropBag.ObjName(\"Reply\") = "
                   "vbCr Then Set mReply = Nothing Else Set mReply = PropBag.ReadProperty(\"Reply\", New "
                   "CNote)\r\n%1End If\r\n")
            .arg(tabs);
    };
    EXPECT_TRUE(text.contains(readReply(QStringLiteral("\t"))));
    EXPECT_TRUE(text.contains(QStringLiteral("PropBag.WriteProperty \"Reply\", mReply")));
    EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral(R"(PropIsObject\(\d)"))));
    EXPECT_EQ(text.count(QStringLiteral("'mPicture holds a StdPicture, which the property bag cannot store")),
              2);
    EXPECT_EQ(
        text.count(QStringLiteral("'mOwner holds a VXPropertyBag, which does not implement IVXPropertyBag")),
        2);
    for (const char* name : {"Picture", "Owner"}) {
        EXPECT_FALSE(text.contains(QStringLiteral("PropBag.WriteProperty \"%1\"").arg(QLatin1String(name))))
            << name;
        EXPECT_FALSE(text.contains(QStringLiteral("ReadProperty(\"%1\"").arg(QLatin1String(name)))) << name;
    }

    const auto code = Module(QStringLiteral("CNote"));
    int32_t line = 1;
    while (line <= code->CountOfLines() &&
           code->Lines(line, 1) != QLatin1String("\tIf PropBag.PropIsObject(\"Reply\") Then"))
        ++line;
    ASSERT_LT(line + 2, code->CountOfLines());
    code->DeleteLines(line, 3);
    code->InsertLines(
        line, QStringLiteral(
                  "\tIf PropBag.PropIsObject(\"Reply\") Then Set mReply = PropBag.ReadProperty(\"Reply\" )"));
    ASSERT_NO_FATAL_FAILURE(SaveAndReopen());
    model = ReadBack();
    model->Item(QStringLiteral("CNote"))->Item(QStringLiteral("Title"))->Changed(true);
    UpdateProject();
    EXPECT_TRUE(messages->shown().empty());
    EXPECT_TRUE(ModuleText(QStringLiteral("CNote")).contains(readReply(QStringLiteral("\t\t"))));
    EXPECT_FALSE(ModuleText(QStringLiteral("CNote")).contains(QStringLiteral("ReadProperty(\"Reply\" )")));
}

// A procedure that takes or returns a record of a standard module is Friend in the model once Update
// Project has fitted its class, the Fn form with the Let and Get; an interface's members and their
// copies keep their scope.
TEST_F(DesignedGolden, ARecordOfAStandardModuleMakesTheProcedureFriend) {
    SetUpProject();
    const auto shape = Design(QStringLiteral("CStamp"), 7);
    const auto stamp =
        AddProperty(*shape, QStringLiteral("Stamp"), QStringLiteral("Class_Data"), QStringLiteral("TRec"));
    stamp->HasMemberFn = 1;
    const auto move = AddMember(*shape, QStringLiteral("Move"), QStringLiteral("Method"), 1,
                                QStringLiteral("ByRef p As TRec"), QString());
    const auto days = AddMember(*shape, QStringLiteral("Days"), QStringLiteral("Method"), 1,
                                QStringLiteral("ByVal n As Long"), QStringLiteral("TRec()"));
    const auto note = AddMember(*shape, QStringLiteral("Note"), QStringLiteral("Method"), 1,
                                QStringLiteral("ByVal n As Long"), QStringLiteral("String"));
    const auto face = Design(QStringLiteral("IStamp"), 6);
    const auto faceStamp =
        AddProperty(*face, QStringLiteral("Stamp"), QStringLiteral("Class_Data"), QStringLiteral("TRec"));
    ASSERT_NO_FATAL_FAILURE(WriteAndSave());
    const std::pair<std::shared_ptr<VXMember>, Scope> cases[] = {
        {stamp, Scope::Friend}, {move, Scope::Friend}, {days, Scope::Friend},
        {note, Scope::Public},  {faceStamp, Scope::Public},
    };
    for (const auto& [member, scope] : cases) {
        SCOPED_TRACE(member->MemberName().toStdString());
        EXPECT_EQ(member->ScopeGet, scope);
        EXPECT_EQ(member->ScopeLet, scope);
        EXPECT_EQ(member->ScopeFn, scope);
    }
    const QStringList written = ModuleText(QStringLiteral("CStamp")).split(QStringLiteral("\r\n"));
    for (const char* line : {"Friend Property Let Stamp(Stamp As TRec)", "Friend Property Get Stamp() As TRec",
                             "Friend Function StampFn(Stamp As TRec) As Boolean",
                             "Friend Sub Move(p As TRec)", "Friend Function Days(ByVal n As Long) As TRec()",
                             "Public Function Note(ByVal n As Long) As String"})
        EXPECT_TRUE(written.contains(QLatin1String(line))) << line;
    EXPECT_TRUE(ModuleText(QStringLiteral("IStamp")).contains(QStringLiteral("Public Property Let Stamp(Stamp As TRec)")));
}

// A module an earlier version wrote holds Public procedures for a record of a standard module, and the
// model read from it keeps them; the next update of its class, whether the member's type was set again
// or another member changed, writes the Friend lines in their place.
TEST_F(DesignedGolden, AnEarlierModulesRecordProceduresBecomeFriendAtItsNextUpdate) {
    struct Case {
        const char* className;
        void (*touch)(VXComponent& read);
    };
    const Case cases[] = {
        {"CStampRetyped",
         [](VXComponent& read) {
             const auto stamp = read.Item(QStringLiteral("Stamp"));
             stamp->MemberName(QStringLiteral("Stamp"));
             stamp->ReturnType(QStringLiteral("TRec"));
             stamp->Changed(true);
         }},
        {"CStampNoted",
         [](VXComponent& read) {
             const auto note = read.Item(QStringLiteral("Note"));
             note->Description(QStringLiteral("Says what it is"));
             note->Changed(true);
         }},
    };
    SetUpProject();
    for (const Case& c : cases) {
        const auto shape = Design(QLatin1String(c.className), 7);
        AddProperty(*shape, QStringLiteral("Stamp"), QStringLiteral("Class_Data"), QStringLiteral("TRec"));
        AddMember(*shape, QStringLiteral("Note"), QStringLiteral("Method"), 1, QStringLiteral("ByVal n As Long"),
                  QStringLiteral("String"));
    }
    ASSERT_NO_FATAL_FAILURE(WriteAndSave());
    for (const Case& c : cases) {
        const auto code = Module(QLatin1String(c.className));
        for (int32_t line = 1; line <= code->CountOfLines(); ++line) {
            const QString text = code->Lines(line, 1);
            if (text.startsWith(QLatin1String("Friend Property ")))
                code->ReplaceLine(line, QStringLiteral("Public") + text.mid(6));
        }
    }
    ASSERT_NO_FATAL_FAILURE(SaveAndReopen());
    model = ReadBack();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        const auto read = model->Item(QString::fromLatin1(c.className));
        EXPECT_EQ(read->Item(QStringLiteral("Stamp"))->ScopeLet, Scope::Public);
        EXPECT_EQ(read->Item(QStringLiteral("Stamp"))->ScopeGet, Scope::Public);
        c.touch(*read);
    }
    UpdateProject();
    EXPECT_TRUE(messages->shown().empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        const QStringList updated = ModuleText(QLatin1String(c.className)).split(QStringLiteral("\r\n"));
        EXPECT_TRUE(updated.contains(QStringLiteral("Friend Property Let Stamp(Stamp As TRec)")));
        EXPECT_TRUE(updated.contains(QStringLiteral("Friend Property Get Stamp() As TRec")));
        EXPECT_TRUE(updated.contains(QStringLiteral("Public Function Note(ByVal n As Long) As String")));
        EXPECT_FALSE(updated.join(u'\n').contains(QStringLiteral("Public Property Let Stamp")));
    }
}

// A property of a value type the platform's libraries declare is a value: it has a Let part and is
// reset with 0, also after the user retyped a Long property in the module and the class is updated
// for another member.
TEST_F(DesignedGolden, AColourPropertyIsAValue) {
    SetUpProject();
    const auto panel = Design(QStringLiteral("CPanel"), 7);
    AddProperty(*panel, QStringLiteral("BackColor"), QStringLiteral("Class_Data"), QStringLiteral("OLE_COLOR"));
    AddProperty(*panel, QStringLiteral("ForeColor"), QStringLiteral("Class_Data"), QStringLiteral("Long"));
    ASSERT_NO_FATAL_FAILURE(WriteAndSave());
    EXPECT_TRUE(Golden(QStringLiteral("CPanel")));
    const QStringList lines = ModuleText(QStringLiteral("CPanel")).split(QStringLiteral("\r\n"));
    EXPECT_TRUE(lines.contains(QStringLiteral("Public Property Let BackColor(BackColor As OLE_COLOR)")));
    EXPECT_TRUE(lines.contains(QStringLiteral("\tmBackColor = 0")));
    EXPECT_FALSE(lines.join(u'\n').contains(QStringLiteral("Set mBackColor")));

    const auto code = Module(QStringLiteral("CPanel"));
    for (int32_t line = 1; line <= code->CountOfLines(); ++line) {
        const QString text = code->Lines(line, 1);
        if (text.contains(QLatin1String("ForeColor As Long")) || text.contains(QLatin1String("mForeColor As Long")) ||
            text.endsWith(QLatin1String("ForeColor() As Long")))
            code->ReplaceLine(line, QString(text).replace(QLatin1String("As Long"), QLatin1String("As OLE_COLOR")));
    }
    ASSERT_NO_FATAL_FAILURE(SaveAndReopen());
    model = ReadBack();
    const auto read = model->Item(QStringLiteral("CPanel"));
    ASSERT_EQ(read->Item(QStringLiteral("ForeColor"))->ReturnType().trimmed(), QStringLiteral("OLE_COLOR"));
    AddProperty(*read, QStringLiteral("Caption"), QStringLiteral("Class_Data"), QStringLiteral("String"));
    UpdateProject();
    EXPECT_TRUE(messages->shown().empty());
    const QString updated = ModuleText(QStringLiteral("CPanel"));
    EXPECT_TRUE(updated.contains(QStringLiteral("\tmForeColor = 0")));
    EXPECT_FALSE(updated.contains(QStringLiteral("Set mForeColor")));
}

// A library's value type written with the library's name is a value as well, and its written type
// keeps the name, also when the module is read back and updated for another member. Earlier versions
// took it for an object and wrote a read-only property that returns it with Set: the update mends it.
TEST_F(DesignedGolden, ALibraryValueTypeWithItsLibrarysNameIsAValue) {
    const std::pair<const char*, const char*> members[] = {
        {"BackColor", "stdole.OLE_COLOR"},
        {"TextCompare", "VBA.VbCompareMethod"},
        {"Alignment", "VBRUN.AlignmentConstants"},
    };
    SetUpProject();
    const auto panel = Design(QStringLiteral("CQualified"), 7);
    for (const auto& [name, type] : members)
        AddProperty(*panel, QLatin1String(name), QStringLiteral("Class_Data"), QLatin1String(type));
    AddProperty(*panel, QStringLiteral("Shade"), QStringLiteral("Class_Data"),
                QStringLiteral("stdole.OLE_COLOR"), false);
    ASSERT_NO_FATAL_FAILURE(WriteAndSave());
    const auto check = [&](const QString& text) {
        const QStringList lines = text.split(QStringLiteral("\r\n"));
        for (const auto& [name, type] : members) {
            SCOPED_TRACE(name);
            EXPECT_TRUE(lines.contains(QStringLiteral("Public Property Let %1(%1 As %2)").arg(name, type)));
            EXPECT_TRUE(lines.contains(QStringLiteral("Public Property Get %1() As %2").arg(name, type)));
            EXPECT_TRUE(lines.contains(QStringLiteral("\tm%1 = 0").arg(name)));
            EXPECT_FALSE(text.contains(QStringLiteral("Set m%1").arg(name)));
            EXPECT_FALSE(text.contains(QStringLiteral("Property Set %1").arg(name)));
        }
    };
    check(ModuleText(QStringLiteral("CQualified")));
    const auto code = Module(QStringLiteral("CQualified"));
    int32_t line = 1;
    while (line <= code->CountOfLines() && code->Lines(line, 1) != QLatin1String("\tShade = mShade"))
        ++line;
    ASSERT_LE(line, code->CountOfLines());
    code->ReplaceLine(line, QStringLiteral("\tSet Shade = mShade"));
    ASSERT_NO_FATAL_FAILURE(SaveAndReopen());
    model = ReadBack();
    const auto read = model->Item(QStringLiteral("CQualified"));
    for (const auto& [name, type] : members)
        EXPECT_EQ(read->Item(QString::fromLatin1(name))->ReturnType().trimmed(), QLatin1String(type)) << name;
    AddProperty(*read, QStringLiteral("Caption"), QStringLiteral("Class_Data"), QStringLiteral("String"));
    UpdateProject();
    EXPECT_TRUE(messages->shown().empty());
    const QString updated = ModuleText(QStringLiteral("CQualified"));
    check(updated);
    EXPECT_TRUE(updated.contains(QStringLiteral("\r\n\tShade = mShade\r\n")));
    EXPECT_FALSE(updated.contains(QStringLiteral("Set Shade")));
}

// A list of each kind whose item, and whose record property, are of a library's Enum with Get and Let:
// the Let says they are values, and no line of the list takes either for an object (Add's store and
// return, Remove's return, the head and tail, the record property's parts and its clearing, and the
// list's search by its item, which compares as a Long item's list does).
TEST_F(DesignedGolden, ListsOfALibrarysEnumTakeItForAValueInEveryLine) {
    const std::pair<const char*, int32_t> kinds[] = {
        {"LCursors", 3}, {"QCursors", 4}, {"KLCursors", 2}, {"HCCursors", 1}};
    SetUpProject();
    const auto design = [&](const char* name, int32_t kind, const QString& type) {
        const auto list = Design(QLatin1String(name), kind);
        const auto item = list->Item(QStringLiteral("Item"));
        item->ReturnType(type);
        item->HasMemberLet = 1;
        item->HasMemberSet = 0;
        AddRecordProperty(*list, QStringLiteral("Cursor_Of"), type);
    };
    for (const auto& [name, kind] : kinds)
        design(name, kind, QStringLiteral("DataLib.eCursorKind"));
    design("LLongs", 3, QStringLiteral("Long"));
    UpdateProject();
    EXPECT_TRUE(messages->shown().empty());
    // A Set whose target or value is the item or the record property, or the item's address taken.
    const QRegularExpression objectLine(QStringLiteral(
        R"(\bSet\s+(\w+\s*=\s*)?(DataArr\(\w+\)\.(Item|Cursor_Of)\b|(Add|Remove|Head|Tail|RemoveHead|)"
        R"(RemoveTail|Cursor_Of)\s*=)|Property Set Cursor_Of|ObjPtr\((DataArr\(\w+\)\.)?Item\))"));
    const QString exists = QStringLiteral("\r\nPublic Function Exists(");
    const QString search = Procedure(QStringLiteral("LCursors"), exists);
    ASSERT_FALSE(search.isEmpty());
    EXPECT_EQ(QString(search).replace(QStringLiteral("DataLib.eCursorKind"), QStringLiteral("Long")),
              Procedure(QStringLiteral("LLongs"), exists));
    for (const auto& [name, kind] : kinds) {
        SCOPED_TRACE(name);
        const QStringList lines = ModuleText(QLatin1String(name)).split(QStringLiteral("\r\n"));
        for (const QString& line : lines) {
            if (!line.trimmed().startsWith(u'\'')) {
                EXPECT_FALSE(objectLine.match(line).hasMatch()) << line.toStdString();
            }
        }
        for (const char* line : {"\tAdd = DataArr(Index).Item", "DataArr(Index).Cursor_Of = 0"})
            EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const QString& l) {
                return l.trimmed() == QLatin1String(line).trimmed();
            })) << line;
    }
    // Its Item retyped to another of the library's Enums, still with Get and Let, and the class updated:
    // the scan of the search takes no address, as a fresh write's.
    const auto item = model->Item(QStringLiteral("LCursors"))->Item(QStringLiteral("Item"));
    item->ReturnType(QStringLiteral("DataLib.eSortKind"));
    item->Changed(true);
    model->Item(QStringLiteral("LCursors"))->Changed(true);
    UpdateProject();
    EXPECT_TRUE(messages->shown().empty());
    EXPECT_EQ(Procedure(QStringLiteral("LCursors"), exists)
                  .replace(QStringLiteral("DataLib.eSortKind"), QStringLiteral("Long")),
              Procedure(QStringLiteral("LLongs"), exists));
    EXPECT_FALSE(ModuleText(QStringLiteral("LCursors")).contains(QStringLiteral("ObjPtr(")));
}

// A list whose item is of a library's Enum with a Let, its search written by an earlier version for an
// object (the type words' guess, as for an Object item): a plain update leaves it, the next update of
// the class writes the search a fresh write gives, and one where its Set says it is an object writes
// the object's search again.
TEST_F(DesignedGolden, AnUpdateMendsTheSearchEarlierVersionsWroteForAListsItem) {
    SetUpProject();
    const auto item = Design(QStringLiteral("LCursors"), 3)->Item(QStringLiteral("Item"));
    item->ReturnType(QStringLiteral("DataLib.eCursorKind"));
    item->HasMemberLet = 1;
    item->HasMemberSet = 0;
    Design(QStringLiteral("LObjects"), 3)->Item(QStringLiteral("Item"))->ReturnType(QStringLiteral("Object"));
    ASSERT_NO_FATAL_FAILURE(WriteAndSave());
    const QString exists = QStringLiteral("\r\nPublic Function Exists(");
    const QString fresh = Procedure(QStringLiteral("LCursors"), exists);
    const QString earlier = Procedure(QStringLiteral("LObjects"), exists)
                                .mid(2)
                                .replace(QStringLiteral("Item As Object"),
                                         QStringLiteral("Item As DataLib.eCursorKind"));
    ASSERT_NO_FATAL_FAILURE(ReplaceFunction(QStringLiteral("LCursors"), exists.mid(2), earlier));
    const QString written = ModuleText(QStringLiteral("LCursors"));
    for (const char* line : {"nObjPtr = ObjPtr(Item)", "Ptr1 = ObjPtr(DataArr(SearchPos).Item)",
                             "If ObjPtr(DataArr(SearchPos).Item) <> nObjPtr Then",
                             "If ObjPtr(DataArr(SearchPos).Item) = nObjPtr Then"})
        ASSERT_TRUE(written.contains(QLatin1String(line))) << line;
    ASSERT_NO_FATAL_FAILURE(SaveAndReopen());
    model = ReadBack();
    UpdateProject();
    EXPECT_EQ(ModuleText(QStringLiteral("LCursors")), written) << "a plain update changes nothing";
    model->Item(QStringLiteral("LCursors"))->Changed(true);
    UpdateProject();
    EXPECT_TRUE(messages->shown().empty());
    EXPECT_EQ(Procedure(QStringLiteral("LCursors"), exists), fresh);
    // Told an object now, the item's search follows from the value form this version wrote.
    const auto read = model->Item(QStringLiteral("LCursors"))->Item(QStringLiteral("Item"));
    read->HasMemberLet = 0;
    read->HasMemberSet = 1;
    read->Changed(true);
    model->Item(QStringLiteral("LCursors"))->Changed(true);
    UpdateProject();
    EXPECT_TRUE(messages->shown().empty());
    EXPECT_EQ(Procedure(QStringLiteral("LCursors"), exists), QStringLiteral("\r\n") + earlier);
}

// Lists of each kind whose item is of a library's Enum with a Let, as an earlier version wrote them: the
// type words' guess took the item for an object in the lines that store it and hand it back (Add,
// Remove, the head and tail and their functions) and in a list's search, beside a value's
// clearing and copying lines. A plain update leaves them; the next update of the class, its Item OK'd
// unchanged, writes what a fresh write gives, and a user's procedure holding such a line keeps it. The
// add-in's procedures are found whatever the user put after their heads or however they split them, a
// line number before such a line stays, and an Add whose End follows another statement ends there.
TEST_F(DesignedGolden, AnUpdateMendsTheItemLinesEarlierVersionsWroteForAListsItem) {
    struct Kind {
        const char* name;
        int32_t kind;
        const char* objects; // a list's twin, whose search is the object's
    };
    const Kind kinds[] = {{"LCursors", 3, "LObjects"},
                          {"QCursors", 4, nullptr},
                          {"KLCursors", 2, nullptr},
                          {"HCCursors", 1, nullptr}};
    SetUpProject();
    for (const Kind& k : kinds) {
        const auto item = Design(QLatin1String(k.name), k.kind)->Item(QStringLiteral("Item"));
        item->ReturnType(QStringLiteral("DataLib.eCursorKind"));
        item->HasMemberLet = 1;
        item->HasMemberSet = 0;
        if (k.objects)
            Design(QLatin1String(k.objects), k.kind)
                ->Item(QStringLiteral("Item"))
                ->ReturnType(QStringLiteral("Object"));
    }
    ASSERT_NO_FATAL_FAILURE(WriteAndSave());
    const QString own =
        QStringLiteral("Public Sub StoreAt(ByVal Index As Long, Item As DataLib.eCursorKind)\r\n"
                       "\tSet DataArr(Index).Item = Item\r\n"
                       "\tSet Item = DataArr(mCount).Item\r\n"
                       "End Sub");
    // The add-in's procedures that store the item or hand it back, and the lines that do.
    const QString handingNames = QStringLiteral("(Add|Remove|Head|Tail|RemoveHead|RemoveTail)(Fn)?");
    const auto headOf = [](const QString& names) {
        return QRegularExpression(
            QStringLiteral(R"(^(Public|Friend|Private) (Sub|Function|Property Get) (%1)\()").arg(names));
    };
    const QRegularExpression handing = headOf(handingNames);
    const QRegularExpression handed(
        QStringLiteral(R"(^\w+ = DataArr\(\w+\)\.Item$|^DataArr\(Index\)\.Item = Item$)"));
    const QString exists = QStringLiteral("Public Function Exists(");
    std::map<QString, QString> fresh;
    const auto lineOf = [](VBIDE::CodeModule& code, const QString& start, int32_t from) {
        for (int32_t line = from; line <= code.CountOfLines(); ++line) {
            if (code.Lines(line, 1).startsWith(start))
                return line;
        }
        ADD_FAILURE() << start.toStdString();
        return 0;
    };
    const auto comment = [&](VBIDE::CodeModule& code, const QString& head) {
        const int32_t line = lineOf(code, head, 1);
        code.ReplaceLine(line, code.Lines(line, 1) + QStringLiteral(" ' mine"));
    };
    const QString addHead = QStringLiteral("Public Function Add(");
    for (const Kind& k : kinds) {
        const QString name = QLatin1String(k.name);
        const auto code = Module(name);
        if (k.kind == 1) {
            // The user's procedure right below an Add that ends after another statement.
            const int32_t end = lineOf(*code, QStringLiteral("End Function"), lineOf(*code, addHead, 1));
            code->ReplaceLine(end, QStringLiteral("\tExit Function: End Function"));
            code->InsertLines(end + 1, QStringLiteral("\r\n") + own);
        } else {
            code->InsertLines(code->CountOfLines() + 1, own);
        }
        if (k.kind == 3)
            comment(*code, addHead);
        if (k.kind == 2) {
            const int32_t head = lineOf(*code, addHead, 1);
            const QString text = code->Lines(head, 1);
            code->ReplaceLine(head, addHead + QStringLiteral(" _"));
            code->InsertLines(head + 1, QStringLiteral("\t") + text.mid(addHead.size()));
        }
        if (k.kind == 4) {
            comment(*code, QStringLiteral("Public Property Get Tail("));
            const int32_t head = lineOf(*code, QStringLiteral("\t\tHead = DataArr(1).Item"), 1);
            code->ReplaceLine(head, QStringLiteral("10 Head = DataArr(1).Item"));
        }
        fresh[name] = ModuleText(name);
        bool in = false;
        for (int32_t line = 1; line <= code->CountOfLines(); ++line) {
            const QString text = code->Lines(line, 1);
            if (handing.match(text).hasMatch())
                in = true;
            else if (text.startsWith(QLatin1String("End ")))
                in = false;
            else if (in && handed.match(text.trimmed()).hasMatch())
                code->ReplaceLine(line, text.left(text.indexOf(text.trimmed())) + QStringLiteral("Set ") +
                                            text.trimmed());
        }
        if (k.kind == 4)
            code->ReplaceLine(lineOf(*code, QStringLiteral("10 Head = "), 1),
                              QStringLiteral("10 Set Head = DataArr(1).Item"));
        if (!k.objects)
            continue;
        const QString earlier =
            Procedure(QLatin1String(k.objects), QStringLiteral("\r\n") + exists)
                .mid(2)
                .replace(QStringLiteral("Item As Object"), QStringLiteral("Item As DataLib.eCursorKind"));
        ASSERT_NO_FATAL_FAILURE(ReplaceFunction(name, exists, earlier));
    }
    std::map<QString, QString> written;
    for (const Kind& k : kinds) {
        const QString name = QLatin1String(k.name);
        written[name] = ModuleText(name);
        QStringList lines = {QStringLiteral("Set Add = DataArr(Index).Item"),
                             QStringLiteral("Set Remove = DataArr(Index).Item")};
        if (k.kind == 4)
            lines << QStringLiteral("Set Head = DataArr(1).Item")
                  << QStringLiteral("Set RemoveHead = DataArr(1).Item")
                  << QStringLiteral("Set Item = DataArr(1).Item")
                  << QStringLiteral("Set Tail = DataArr(mCount).Item");
        if (k.objects)
            lines << QStringLiteral("nObjPtr = ObjPtr(Item)");
        for (const QString& line : lines)
            ASSERT_TRUE(written[name].contains(line)) << name.toStdString() << ": " << line.toStdString();
        // Add's store and the user's.
        ASSERT_EQ(written[name].count(QStringLiteral("Set DataArr(Index).Item = Item")), 2)
            << name.toStdString();
    }
    ASSERT_NO_FATAL_FAILURE(SaveAndReopen());
    model = ReadBack();
    UpdateProject();
    for (const Kind& k : kinds)
        EXPECT_EQ(ModuleText(QLatin1String(k.name)), written[QLatin1String(k.name)])
            << "a plain update changes nothing";
    for (const Kind& k : kinds) {
        const auto read = model->Item(QString::fromLatin1(k.name));
        read->Item(QStringLiteral("Item"))->Changed(true);
        read->Changed(true);
    }
    UpdateProject();
    EXPECT_TRUE(messages->shown().empty());
    // The procedures the lines stand in, the search and the user's, as a fresh write gives them (the
    // marked sections an update writes with indents of their own); the Sets on the item are the user's.
    const QRegularExpression compared = headOf(handingNames + QStringLiteral("|Exists|StoreAt"));
    const auto procedures = [&](const QString& text) {
        std::map<QString, QString> found;
        QString header;
        for (const QString& line : text.split(QStringLiteral("\r\n"))) {
            if (compared.match(line).hasMatch())
                header = line;
            else if (line.startsWith(QLatin1String("End ")))
                header.clear();
            else if (!header.isEmpty())
                found[header] += line + u'\n';
        }
        return found;
    };
    const QRegularExpression objectLine(QStringLiteral(
        R"(^\s*Set\s+(\w+\s*=\s*DataArr\(\w+\)\.Item|DataArr\(\w+\)\.Item\s*=\s*Item)\s*$|ObjPtr\()"));
    for (const Kind& k : kinds) {
        const QString name = QLatin1String(k.name);
        SCOPED_TRACE(k.name);
        const QString updated = ModuleText(name);
        const auto expected = procedures(fresh[name]);
        ASSERT_GE(expected.size(), k.objects ? 4u : 3u);
        EXPECT_EQ(procedures(updated), expected);
        QStringList set;
        for (const QString& line : updated.split(QStringLiteral("\r\n"))) {
            if (objectLine.match(line).hasMatch())
                set << line;
        }
        EXPECT_EQ(set, (QStringList{QStringLiteral("\tSet DataArr(Index).Item = Item"),
                                    QStringLiteral("\tSet Item = DataArr(mCount).Item")}));
    }
}

// A read-only property of a type nobody declares keeps the kind its lines were written with: written
// as a Long in a class and in a keyed list's records, retyped in the modules as a library's Enum while
// the project is closed, it reads back as a value, and an update of the class for another member
// leaves every line that shows its kind as it was.
TEST_F(DesignedGolden, AReadOnlyPropertyRetypedInItsModuleKeepsTheKindItWasWrittenWith) {
    SetUpProject();
    const auto plain = Design(QStringLiteral("CRo"), 7);
    AddProperty(*plain, QStringLiteral("Ro_Of"), QStringLiteral("Class_Data"), QStringLiteral("Long"), false);
    AddProperty(*plain, QStringLiteral("Note"), QStringLiteral("Class_Data"), QStringLiteral("String"));
    const auto keyed = Design(QStringLiteral("KLRo"), 2);
    AddRecordProperty(*keyed, QStringLiteral("Ro_Of"), QStringLiteral("Long"))->HasMemberLet = 0;
    AddRecordProperty(*keyed, QStringLiteral("Note"), QStringLiteral("String"));
    ASSERT_NO_FATAL_FAILURE(WriteAndSave());
    const QStringList names = {QStringLiteral("CRo"), QStringLiteral("KLRo")};
    for (const QString& name : names) {
        const auto code = Module(name);
        for (int32_t line = 1; line <= code->CountOfLines(); ++line) {
            const QString text = code->Lines(line, 1);
            if (text.contains(QLatin1String("Ro_Of")) && text.contains(QLatin1String("As Long")))
                code->ReplaceLine(line, QString(text).replace(QLatin1String("As Long"),
                                                              QLatin1String("As DataLib.eCursorKind")));
        }
    }
    ASSERT_NO_FATAL_FAILURE(SaveAndReopen());
    model = ReadBack();
    std::map<QString, QString> retyped;
    for (const QString& name : names)
        retyped[name] = ModuleText(name);
    UpdateProject();
    for (const QString& name : names)
        EXPECT_EQ(ModuleText(name), retyped[name]) << "a plain update changes nothing";
    for (const QString& name : names) {
        const auto read = model->Item(name);
        ASSERT_EQ(read->Item(QStringLiteral("Ro_Of"))->ReturnType().trimmed(),
                  QStringLiteral("DataLib.eCursorKind"));
        read->Item(QStringLiteral("Note"))->Changed(true);
        read->Changed(true);
    }
    UpdateProject();
    EXPECT_TRUE(messages->shown().empty());
    const QString plainText = ModuleText(QStringLiteral("CRo"));
    for (const char* line : {"\tmRo_Of = 0", "\tRo_Of = mRo_Of"})
        EXPECT_TRUE(plainText.contains(QLatin1String(line))) << line;
    for (const char* line : {"Set mRo_Of", "Set CopyItemValue = mRo_Of"})
        EXPECT_FALSE(plainText.contains(QLatin1String(line))) << line;
    const QString keyedText = ModuleText(QStringLiteral("KLRo"));
    EXPECT_TRUE(keyedText.contains(QStringLiteral("DataArr(Index).Ro_Of = 0")));
    EXPECT_FALSE(keyedText.contains(QStringLiteral("Set DataArr(Index).Ro_Of")));
    EXPECT_FALSE(keyedText.contains(QStringLiteral("Set Ro_Of")));
}

// An interface whose name holds "_", made from a plain class and implemented by a plain class and a
// keyed list: the copies are declarations only, and they read back as the interface's. Its members'
// names hold no "_": VB refuses to implement an interface whose public members' names do.
TEST_F(DesignedGolden, InterfaceNamedWithAnUnderscore) {
    SetUpProject();
    const auto person = Design(QStringLiteral("C_Person"), 7);
    AddProperty(*person, QStringLiteral("AgeYears"), QStringLiteral("Class_Data"), QStringLiteral("Long"));
    AddProperty(*person, QStringLiteral("FirstName"), QStringLiteral("Class_Data"), QStringLiteral("String"));
    ASSERT_TRUE(model->Interface_AddComponent(model->NewComponentObject(), QStringLiteral("C_Person"),
                                              QStringLiteral("I_Person")));
    const auto item = Design(QStringLiteral("C_Item"), 7);
    item->Interface_Add(QStringLiteral("I_Person"));
    const auto list = Design(QStringLiteral("KLItems"), 2);
    list->Interface_Add(QStringLiteral("I_Person"));
    ASSERT_NO_FATAL_FAILURE(WriteAndSave());
    for (const char* name : {"I_Person", "C_Item", "KLItems"})
        EXPECT_TRUE(Golden(QLatin1String(name))) << name;

    for (const char* name : {"C_Item", "KLItems"}) {
        SCOPED_TRACE(name);
        const QString text = ModuleText(QLatin1String(name));
        const QStringList lines = text.split(QStringLiteral("\r\n"));
        for (const char* header : {"Private Property Let I_Person_AgeYears(I_Person_AgeYears As Long)",
                                   "Private Property Get I_Person_Changed() As Boolean"}) {
            const qsizetype at = lines.indexOf(QLatin1String(header));
            ASSERT_GT(at, 0) << header;
            ASSERT_LT(at + 2, lines.size());
            EXPECT_TRUE(lines[at + 1].startsWith(QStringLiteral("'//"))) << lines[at + 1].toStdString();
            EXPECT_EQ(lines[at + 2], QStringLiteral("End Property")) << header;
        }
        EXPECT_FALSE(text.contains(QStringLiteral("mI_Person_")));
    }
    const auto read = ReadBack();
    for (const char* name : {"C_Item", "KLItems"}) {
        SCOPED_TRACE(name);
        const auto copy = read->Item(QString::fromLatin1(name))->Item(QStringLiteral("I_Person_AgeYears"));
        EXPECT_EQ(copy->IsVexlane(), Origin::Interface);
        EXPECT_EQ(copy->Status(), 2);
    }
}

// Interfaces made from a keyed list and a hashed collection, with their implementers, as an earlier
// version wrote them: the enumerator with a Let beside its Get in the interface and in each copy.
// Read back, the classes OK'd and updated: the enumerator loses the Let and gains no Set, in the
// interface and in its copy alike, whether the implementer comes before its interface or after it.
TEST_F(DesignedGolden, AnUpdateLeavesTheEnumeratorEarlierVersionsWroteWithALetGetOnly) {
    const struct {
        const char* base;
        const char* interfaceName;
        const char* implementer;
    } pairs[] = {{"VXKeyedList", "IPeople", "CPerson"}, {"VXCollection", "IPlaces", "CPlace"}};
    SetUpProject();
    for (const auto& pair : pairs) {
        ASSERT_TRUE(model->Interface_AddComponent(model->NewComponentObject(), QLatin1String(pair.base),
                                                  QLatin1String(pair.interfaceName)));
        Design(QLatin1String(pair.implementer), 7)->Interface_Add(QLatin1String(pair.interfaceName));
    }
    ASSERT_NO_FATAL_FAILURE(WriteAndSave());
    // The Let the earlier version wrote before each Get, with the Get's marker.
    const auto addLet = [&](const QString& module, const QString& scope, const QString& name) {
        const auto code = Module(module);
        const QString get = scope + QStringLiteral(" Property Get %1() As IUnknown").arg(name);
        int32_t line = 1;
        while (line <= code->CountOfLines() && code->Lines(line, 1) != get)
            ++line;
        ASSERT_LT(line, code->CountOfLines()) << get.toStdString();
        code->InsertLines(line, scope + QStringLiteral(" Property Let %1(%1 As IUnknown)\r\n").arg(name) +
                                    code->Lines(line + 1, 1) + QStringLiteral("\r\nEnd Property\r\n"));
    };
    for (const auto& pair : pairs) {
        const QString copy = QLatin1String(pair.interfaceName) + QStringLiteral("_NewEnum");
        ASSERT_NO_FATAL_FAILURE(
            addLet(QLatin1String(pair.interfaceName), QStringLiteral("Public"), QStringLiteral("NewEnum")));
        ASSERT_NO_FATAL_FAILURE(addLet(QLatin1String(pair.implementer), QStringLiteral("Private"), copy));
    }
    ASSERT_NO_FATAL_FAILURE(SaveAndReopen());
    // The keyed list's interface is read before its implementer, the hashed collection's after it.
    model = std::make_shared<VXComponents>();
    for (const char* name : {"IPeople", "CPerson", "CPlace", "IPlaces"})
        model->ReadClass(*project->VBComponents()->Item(QLatin1String(name)));
    for (const auto& pair : pairs) {
        model->Item(QString::fromLatin1(pair.interfaceName))->Changed(true);
        model->Item(QString::fromLatin1(pair.implementer))->Changed(true);
    }
    UpdateProject();
    EXPECT_TRUE(messages->shown().empty());
    for (const auto& pair : pairs) {
        const QString copy = QLatin1String(pair.interfaceName) + QStringLiteral("_NewEnum");
        const std::pair<QString, QString> modules[] = {
            {QLatin1String(pair.interfaceName), QStringLiteral("Public Property %1 NewEnum(")},
            {QLatin1String(pair.implementer), QStringLiteral("Private Property %1 ") + copy + u'('}};
        for (const auto& [module, declaration] : modules) {
            SCOPED_TRACE(module.toStdString());
            const QStringList lines = ModuleText(module).split(QStringLiteral("\r\n"));
            const auto count = [&](const QString& line) {
                return std::count_if(lines.begin(), lines.end(),
                                     [&](const QString& l) { return l.startsWith(line); });
            };
            EXPECT_EQ(count(declaration.arg(QStringLiteral("Get"))), 1);
            EXPECT_EQ(count(u'\'' + declaration.arg(QStringLiteral("Let"))), 1) << "the Let commented";
            EXPECT_EQ(count(declaration.arg(QStringLiteral("Let"))), 0);
            const QString set = QStringLiteral("Property Set ") + declaration.section(u' ', 3);
            EXPECT_FALSE(std::any_of(lines.begin(), lines.end(), [&](const QString& l) {
                return l.contains(set);
            })) << set.toStdString();
        }
    }
}

// The support module takes VarPtr of an array from the runtime of the environment the add-in runs in.
TEST_F(DesignedGolden, SupportModuleDeclaresTheRuntimeOfTheEnvironment) {
    for (const char* version : {"5.00", "6.00"}) {
        SCOPED_TRACE(version);
        ASSERT_NO_FATAL_FAILURE(Reopen());
        vbe->setVersion(QLatin1String(version));
        model->AddModVexlane(*vbe);
        const QString library =
            version[0] == '6' ? QStringLiteral("msvbvm60.dll") : QStringLiteral("msvbvm50.dll");
        EXPECT_TRUE(ModuleText(QStringLiteral("modVexlane"))
                        .contains(QStringLiteral("Public Declare Function VX_VarPtrArray Lib \"") + library));
    }
}

} // namespace
