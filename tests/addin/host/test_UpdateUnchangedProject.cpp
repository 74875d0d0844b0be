// Update Project run at once on a project as it was saved, changing nothing in between: the golden
// modules (as first written, and as each kind of update leaves them), the environment's fixture
// projects and the shipped sample. Every file the project had is left byte for byte; only the support
// module may be added, with its line in the project file.
#include "HostTest.h"
#include "tests/support/GoldenFile.h"

#include <QDirIterator>
#include <QRegularExpression>

#include <map>

namespace {

const QString kSource = QStringLiteral(VX_SOURCE_DIR "/");

struct ProjectCase {
    std::string name;
    // Folders copied in turn into the project's folder, a later one's files over an earlier one's.
    QStringList folders;
    // The project file among them, copied as the test's project file; none: one is made that names
    // every module of the folders.
    QString projectFile;
    // Modules of the user's that the goldens were written beside, by file name: the project's types
    // as they were when the goldens were written.
    std::vector<std::pair<QString, QByteArray>> userModules = {};
};

void PrintTo(const ProjectCase& c, std::ostream* out) {
    *out << c.name;
}

QByteArray UserClass(const QByteArray& name) {
    return "VERSION 1.0 CLASS\r\nBEGIN\r\n  MultiUse = -1  'True\r\nEND\r\nAttribute VB_Name = \"" + name +
           "\"\r\nAttribute VB_GlobalNameSpace = False\r\nAttribute VB_Creatable = True\r\n"
           "Attribute VB_PredeclaredId = False\r\nAttribute VB_Exposed = False\r\nOption Explicit\r\n";
}

std::vector<ProjectCase> Cases() {
    const QString golden = kSource + QStringLiteral("tests/golden/");
    // CShape's object members are of two classes of the user's.
    const std::vector<std::pair<QString, QByteArray>> shapeClasses = {
        {QStringLiteral("CWebStringBase.cls"), UserClass("CWebStringBase")},
        {QStringLiteral("LongHash.cls"), UserClass("LongHash")}};
    std::vector<ProjectCase> cases = {
        {"golden_classes", {golden + QStringLiteral("classes")}, QString(), shapeClasses}};
    // An update's folder holds only the modules it changed; the others are as first written.
    for (const QString& change :
         QDir(golden + QStringLiteral("updates")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        auto modules = shapeClasses;
        if (change == QLatin1String("enum_declared_later"))
            modules.push_back({QStringLiteral("Shades.bas"),
                               "Attribute VB_Name = \"modShades\"\r\nOption Explicit\r\n"
                               "Public Enum eShade\r\n    Light = 1\r\nEnd Enum\r\n"});
        cases.push_back({"golden_update_" + change.toStdString(),
                         {golden + QStringLiteral("classes"), golden + QStringLiteral("updates/") + change},
                         QString(),
                         modules});
    }
    const QString fixtures = kSource + QStringLiteral("tests/platform/ide/fixtures/");
    cases.push_back({"fixture", {fixtures + QStringLiteral("Fixture")}, QStringLiteral("Fixture.vbp")});
    cases.push_back({"fixture_greek", {fixtures + QStringLiteral("Greek")}, QStringLiteral("Greek.vbp")});
    cases.push_back({"sample", {kSource + QStringLiteral("examples/Sample")}, QStringLiteral("Sample.vbp")});
    return cases;
}

// Every file under the folder by its path inside it; the hidden files of the save's lock and journal
// are not the project's.
std::map<QString, QByteArray> Snapshot(const QString& root) {
    std::map<QString, QByteArray> files;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            files[QDir(root).relativeFilePath(path)] = file.readAll();
    }
    return files;
}

// The same bytes, or the first line where they part.
::testing::AssertionResult SameFile(const QString& path, const QByteArray& before, const QByteArray& after) {
    if (after == before)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << path.toStdString() << " changed " << goldenfile::FirstDifference(before, after, "was", "is");
}

class UnchangedProject : public hosttest::HostTest, public ::testing::WithParamInterface<ProjectCase> {
protected:
    // The case's files in the project's folder, writable, and the project opened from them.
    void MakeProject(const ProjectCase& c) {
        QFile::remove(ProjectFile());
        for (const QString& source : c.folders) {
            QDirIterator it(source, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString path = it.next();
                const QString target = folder.filePath(QDir(source).relativeFilePath(path));
                QDir().mkpath(QFileInfo(target).absolutePath());
                QFile::remove(target);
                ASSERT_TRUE(QFile::copy(path, target)) << path.toStdString();
                QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            }
        }
        for (const auto& [fileName, bytes] : c.userModules) {
            QFile module(folder.filePath(fileName));
            ASSERT_TRUE(module.open(QIODevice::WriteOnly));
            module.write(bytes);
        }
        if (!c.projectFile.isEmpty()) {
            ASSERT_TRUE(QFile::rename(folder.filePath(c.projectFile), ProjectFile()));
        } else {
            static const QRegularExpression name(QStringLiteral("^Attribute VB_Name = \"([^\"]+)\""),
                                                 QRegularExpression::MultilineOption);
            QByteArray vbp = "Type=Exe\r\n";
            for (const QString& file :
                 QDir(folder.path()).entryList({"*.cls", "*.bas"}, QDir::Files, QDir::Name)) {
                QFile module(folder.filePath(file));
                ASSERT_TRUE(module.open(QIODevice::ReadOnly));
                const auto match = name.match(QString::fromLatin1(module.readAll()));
                ASSERT_TRUE(match.hasMatch()) << file.toStdString();
                vbp += (file.endsWith(QLatin1String(".cls")) ? "Class=" : "Module=") +
                       match.captured(1).toLatin1() + "; " + file.toLatin1() + "\r\n";
            }
            vbp += "Name=\"Project1\"\r\n";
            QFile out(ProjectFile());
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(vbp);
        }
        Reopen();
    }
};

TEST_P(UnchangedProject, UpdateProjectAtOnceLeavesEveryFileAsItWas) {
    const ProjectCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(MakeProject(c));
    const auto before = Snapshot(folder.path());
    bool hadSupportModule = false;
    for (const auto& component : project->VBComponents()->items())
        hadSupportModule |= component->Name() == QLatin1String("modVexlane");

    auto window = OpenWindow();
    boxes->clear(); // the warning for classes the add-in did not make
    window->mnuFileUpdateProject->trigger();
    EXPECT_EQ(Prompts(), QStringList());
    widgettest::SaveShot(window.get(), QStringLiteral("frmMain_unchanged_") + QString::fromStdString(c.name));
    QString error;
    ASSERT_TRUE(project->Save(&error)) << error.toStdString();

    auto after = Snapshot(folder.path());
    const QString vbp = QFileInfo(ProjectFile()).fileName();
    if (!hadSupportModule) {
        EXPECT_EQ(after.erase(QStringLiteral("modVexlane.bas")), 1u);
        const QByteArray line = "Module=modVexlane; modVexlane.bas\r\n";
        EXPECT_EQ(after[vbp].count(line), 1);
        after[vbp].replace(line, QByteArray());
    }
    for (const auto& [path, bytes] : before)
        EXPECT_TRUE(SameFile(path, bytes, after[path]));
    EXPECT_EQ(after.size(), before.size());
}

INSTANTIATE_TEST_SUITE_P(Projects, UnchangedProject, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<ProjectCase>& info) { return info.param.name; });

} // namespace
