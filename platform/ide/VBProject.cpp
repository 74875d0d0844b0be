#include "platform/ide/VBProject.h"

#include "platform/ide/Errors.h"
#include "platform/ide/TextFile.h"
#include "platform/ide/VBComponent.h"
#include "platform/ide/VBE.h"
#include "platform/runtime/Machine.h"

#include <QDir>
#include <QFileInfo>

namespace VBIDE {

QString LoadProblem::text() const {
    return QStringLiteral("%1(%2): %3").arg(file).arg(line).arg(message);
}

namespace {

ComponentType componentTypeOf(const QString& key, const ModuleText& text) {
    if (key == QLatin1String("Class"))
        return ComponentType::ClassModule;
    if (key == QLatin1String("Module"))
        return ComponentType::StdModule;
    if (key == QLatin1String("UserControl"))
        return ComponentType::UserControl;
    if (key == QLatin1String("PropertyPage"))
        return ComponentType::PropPage;
    if (key == QLatin1String("UserDocument"))
        return ComponentType::DocObject;
    for (const QString& line : text.header)
        if (line.trimmed().startsWith(QLatin1String("Begin VB.MDIForm"), Qt::CaseInsensitive))
            return ComponentType::VBMDIForm;
    return ComponentType::VBForm;
}

ModuleFileKind fileKindOf(const QString& key) {
    if (key == QLatin1String("Class"))
        return ModuleFileKind::Class;
    if (key == QLatin1String("Module"))
        return ModuleFileKind::Standard;
    return ModuleFileKind::Designer;
}

std::optional<AnsiCodec> machineCodec(QString* error) {
    const auto codePage = vb::Machine::AnsiCodePage(error);
    if (!codePage)
        return std::nullopt;
    return AnsiCodec::ForCodePage(*codePage).value();
}

QString savePutBackText(const QStringList& files, const QString& folder) {
    if (files.isEmpty())
        return QStringLiteral("the last save was cut short before it replaced any file, so the files are as "
                              "they were before it");
    QStringList names;
    for (const QString& file : files)
        names.append(QDir(folder).relativeFilePath(file));
    return QStringLiteral(
               "the last save was cut short, so the files it had begun to replace were put back as "
               "they were before it: %1")
        .arg(names.join(QStringLiteral(", ")));
}

// A journal of an earlier version names files by full paths, which may be those of the folder this one
// was copied or moved from.
QString saveLeftAloneText(const QStringList& files) {
    return QStringLiteral(
               "the last save was cut short, and the files its journal names outside this project's folder "
               "were left as they are: %1")
        .arg(files.join(QStringLiteral(", ")));
}

} // namespace

std::shared_ptr<VBProject> VBProject::New(const QString& Name, const QString& ProjectType) {
    QString error;
    const auto codec = machineCodec(&error);
    if (!codec)
        Raise(ErrInvalidCall, error);
    auto project = std::shared_ptr<VBProject>(new VBProject());
    project->name_ = Name;
    project->type_ = ProjectType;
    project->codec_ = *codec;
    project->components_ = std::make_shared<VBIDE::VBComponents>(project);
    return project;
}

std::shared_ptr<VBProject> VBProject::Open(const QString& FileName, QString* error) {
    auto fail = [error](const QString& message) -> std::shared_ptr<VBProject> {
        if (error)
            *error = message;
        return nullptr;
    };
    if (FileName.isEmpty())
        return fail(QStringLiteral("no project file was named: the path is empty"));
    QString problem;
    const auto codec = machineCodec(&problem);
    if (!codec)
        return fail(QStringLiteral("cannot open %1: %2").arg(FileName, problem));
    std::optional<QStringList> putBack;
    QStringList leftAlone;
    if (QFileInfo::exists(SaveJournalFor(FileName))) {
        // The journal may be that of a save another program is making now: it is put back only once
        // that save is over, and only when it is still there.
        vb::FileLock lock(SaveLockFor(FileName));
        if (!lock.Take(kSaveLockWait, &problem))
            return fail(QStringLiteral("cannot open %1: a save of it was cut short or is under way, and its "
                                       "lock could not be taken: %2")
                            .arg(FileName, problem));
        if (QFileInfo::exists(SaveJournalFor(FileName))) {
            putBack = vb::RestoreFromJournal(SaveJournalFor(FileName), &problem, &leftAlone);
            if (!putBack)
                return fail(
                    QStringLiteral("cannot open %1: a save of it was cut short, and its files could not be "
                                   "put back as they were: %2")
                        .arg(FileName, problem));
        }
    }
    const auto bytes = ReadFileBytes(FileName, error);
    if (!bytes)
        return nullptr;
    if (const auto notAProject = ProjectFile::NotAProjectFile(*bytes))
        return fail(QStringLiteral("%1 is not a project file: %2").arg(FileName, *notAProject));
    auto project = std::shared_ptr<VBProject>(new VBProject());
    project->codec_ = *codec;
    project->fileName_ = QFileInfo(FileName).absoluteFilePath();
    project->file_ = ProjectFile::Read(*bytes, *codec);
    project->name_ = project->file_.Value(QStringLiteral("Name")).value_or(QStringLiteral("Project1"));
    project->helpFile_ = project->file_.Value(QStringLiteral("HelpFile")).value_or(QString());
    project->type_ = project->file_.Value(QStringLiteral("Type")).value_or(QStringLiteral("Exe"));
    project->components_ = std::make_shared<VBIDE::VBComponents>(project);
    const QString folder = QFileInfo(project->fileName_).absolutePath();
    if (putBack)
        project->problems_.push_back({project->fileName_, 0, savePutBackText(*putBack, folder)});
    if (!leftAlone.isEmpty())
        project->problems_.push_back({project->fileName_, 0, saveLeftAloneText(leftAlone)});
    for (const ProjectComponentLine& line : project->file_.ComponentLines())
        project->loadComponent(line, folder);
    return project;
}

void VBProject::loadComponent(const ProjectComponentLine& line, const QString& folder) {
    const auto path = ResolveProjectPath(folder, line.path);
    if (!path) {
        problems_.push_back(
            {fileName_, line.index + 1, QStringLiteral("the file %1 was not found").arg(line.path)});
        return;
    }
    QString readError;
    const auto moduleBytes = ReadFileBytes(*path, &readError);
    if (!moduleBytes) {
        problems_.push_back({fileName_, line.index + 1, readError});
        return;
    }
    ModuleReadResult read = ReadModuleText(*moduleBytes, fileKindOf(line.key), codec_);
    if (!read.text) {
        problems_.push_back({*path, read.problemLine, read.problem});
        return;
    }
    const QString name = read.text->name();
    if (components_->find(name)) {
        problems_.push_back(
            {fileName_, line.index + 1,
             QStringLiteral("%1 names the module %2, and a component of that name is loaded already")
                 .arg(line.path, name)});
        return;
    }
    const ComponentType type = componentTypeOf(line.key, *read.text);
    auto component =
        std::make_shared<VBComponent>(type, std::make_shared<ModuleText>(std::move(*read.text)), components_);
    component->fileName_ = *path;
    component->projectKey_ = line.key;
    component->projectPath_ = line.path;
    component->projectLine_ = line.index;
    components_->items_.push_back(component);
}

bool VBProject::exposesClasses() const {
    return type_.compare(QLatin1String("OleDll"), Qt::CaseInsensitive) == 0 ||
           type_.compare(QLatin1String("OleExe"), Qt::CaseInsensitive) == 0 ||
           type_.compare(QLatin1String("Control"), Qt::CaseInsensitive) == 0;
}

bool VBProject::version5() const {
    const auto vbe = vbe_.lock();
    return vbe && vbe->Version().startsWith(QLatin1Char('5'));
}

bool VBProject::IsDirty() const {
    for (const auto& component : components_->items())
        if (component->isNew() || component->text_->changed || component->text_->dirty)
            return true;
    return false;
}

} // namespace VBIDE
