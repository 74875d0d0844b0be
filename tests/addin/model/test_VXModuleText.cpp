/*
 * Checks VXModuleText on code modules made through the platform's VBIDE objects. A LineRun that is
 * given a series of InsertLines calls and then flushed must leave the same text as the same calls
 * made directly on a second module. WriteRun must keep what a failing writer already inserted, and
 * must refuse at once a line past the end.
 */
#include "addin/model/writing/VXModuleText.h"

#include "platform/ide/VBIDE.h"
#include "platform/runtime/VBError.h"

#include <gtest/gtest.h>

namespace {

using VBIDE::CodeModule;

std::shared_ptr<CodeModule> newModule(const QString& text) {
    static std::vector<std::shared_ptr<VBIDE::VBProject>> keep; // the modules live as long as the test
    // Each call makes its own project, so the two modules of a case share no component and start
    // from the same text.
    keep.push_back(VBIDE::VBProject::New());
    auto code = keep.back()->VBComponents()->Add(VBIDE::ComponentType::ClassModule)->CodeModule();
    code->AddFromString(text);
    return code;
}

QString wholeText(const CodeModule& code) {
    return code.Lines(1, code.CountOfLines());
}

struct Insert {
    int32_t line;
    const char* text;
};

// A run of inserts leaves the module as the same inserts made one by one: lines that hold line
// breaks, inserts inside what the run gathered, and inserts elsewhere.
TEST(VXModuleText, ALineRunEndsAsTheSingleInsertsWould) {
    const QString start = QStringLiteral("a\r\nb\r\nc\r\nd");
    struct Case {
        const char* name;
        std::vector<Insert> inserts;
    } cases[] = {
        {"one below the other", {{2, "x"}, {3, "y"}, {4, "z"}}},
        {"a text of two lines", {{2, "x\r\ny"}, {3, "z"}}},
        {"back inside the run", {{2, "x"}, {3, "y"}, {3, "between"}, {2, "first"}}},
        {"somewhere else and back", {{2, "x"}, {5, "far"}, {1, "top"}, {2, "again"}}},
        {"at the end of the module", {{5, "x"}, {6, ""}, {7, "y\rz"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto single = newModule(start);
        auto gathered = newModule(start);
        VXModuleText::LineRun run(*gathered);
        for (const Insert& insert : c.inserts) {
            single->InsertLines(insert.line, QString::fromLatin1(insert.text));
            run.InsertLines(insert.line, QString::fromLatin1(insert.text));
        }
        // The comparison comes only after Flush, the point by which the run must have written
        // everything it gathered.
        run.Flush();
        EXPECT_EQ(wholeText(*gathered), wholeText(*single));
    }
}

TEST(VXModuleText, AWriterThatFailsLeavesWhatItWrote) {
    auto code = newModule(QStringLiteral("a\r\nb"));
    EXPECT_THROW(VXModuleText::WriteRun(*code,
                                        [](vb::ILineTarget& target) -> int32_t {
                                            target.InsertLines(2, QStringLiteral("x"));
                                            target.InsertLines(3, QStringLiteral("y"));
                                            throw vb::Error(5, QStringLiteral("writer"),
                                                            QStringLiteral("failed"));
                                        }),
                 vb::Error);
    EXPECT_EQ(wholeText(*code), QStringLiteral("a\r\nx\r\ny\r\nb"));
    EXPECT_THROW(VXModuleText::WriteRun(*code,
                                        [](vb::ILineTarget& target) {
                                            target.InsertLines(9, QStringLiteral("x"));
                                            return 1;
                                        }),
                 vb::Error)
        << "a line outside the module is refused at once, as by the module";
    EXPECT_EQ(code->CountOfLines(), 4);
}

} // namespace
