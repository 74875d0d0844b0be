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

bool VBProject::Save(QString* error) {
    auto fail = [error](const QString& message) {
        if (error)
            *error = message;
        return false;
    };
    if (fileName_.isEmpty())
        return fail(QStringLiteral("the project %1 has no project file to save to").arg(name_));
    const QDir folder = QFileInfo(fileName_).absoluteDir();
    const auto& items = components_->items();
    ProjectFile updated = file_;
    bool projectChanged = false;
    std::vector<int32_t> lines(items.size());
    std::vector<QString> paths(items.size());
    std::vector<QString> written(items.size()); // the path a new component's line gives
    std::vector<QByteArray> bytes(items.size());
    std::vector<PendingFile> pending;
    // The file names the components' paths take, so that a new module's name is checked at once.
    std::unordered_map<QString, size_t, NameHash, NameEqual> fileNames;
    for (size_t i = 0; i < items.size(); ++i) {
        const auto& component = items[i];
        lines[i] = component->projectLine_;
        paths[i] = component->fileName_;
        ++fileNames[QFileInfo(paths[i]).fileName()];
        if (!component->isNew() && component->renamed_ &&
            (component->projectKey_ == QLatin1String("Class") ||
             component->projectKey_ == QLatin1String("Module"))) {
            updated.ReplaceLine(component->projectLine_,
                                QStringLiteral("%1=%2; %3")
                                    .arg(component->projectKey_, component->Name(), component->projectPath_));
            projectChanged = true;
        }
    }
    for (size_t i = 0; i < items.size(); ++i) {
        const auto& component = items[i];
        if (!component->isNew() && !component->text_->changed)
            continue;
        const ModuleWriteResult result = WriteModuleText(*component->text_);
        if (!result.bytes)
            return fail(QStringLiteral("%1 (%2): %3")
                            .arg(component->Name(),
                                 component->isNew() ? QStringLiteral("a new module") : component->fileName_,
                                 result.problem));
        bytes[i] = *result.bytes;
        if (component->isNew()) {
            const QString extension = component->Type() == ComponentType::ClassModule
                                          ? QStringLiteral(".cls")
                                          : QStringLiteral(".bas");
            QString fileName;
            for (int n = 1;; ++n) {
                fileName = component->Name() + (n > 1 ? QString::number(n) : QString()) + extension;
                // A new module's own path is still empty, so a name it takes is another's.
                const bool taken = ResolveProjectPath(folder.absolutePath(), fileName).has_value() ||
                                   fileNames.count(fileName) > 0;
                if (!taken)
                    break;
            }
            paths[i] = folder.filePath(fileName);
            ++fileNames[fileName];
            written[i] = fileName;
            const int32_t at = updated.AddComponentLine(
                component->projectKey_, QStringLiteral("%1; %2").arg(component->Name(), fileName));
            for (int32_t& line : lines)
                if (line >= at)
                    ++line;
            lines[i] = at;
            projectChanged = true;
        }
        pending.push_back({paths[i], bytes[i]});
    }
    if (projectChanged) {
        QString message;
        const auto projectBytes = updated.Write(&message);
        if (!projectBytes)
            return fail(QStringLiteral("%1: %2").arg(fileName_, message));
        pending.push_back({fileName_, *projectBytes});
    }
    if (!WriteFilesReplacing(pending, error))
        return false;
    file_ = std::move(updated);
    for (size_t i = 0; i < items.size(); ++i) {
        const auto& component = items[i];
        if (component->isNew() || component->text_->changed) {
            component->text_->original = bytes[i];
            component->text_->changed = false;
            component->fileName_ = paths[i];
            if (component->isNew())
                component->projectPath_ = written[i];
        }
        component->text_->dirty = false;
        component->renamed_ = false;
        component->projectLine_ = lines[i];
    }
    return true;
}

} // namespace VBIDE
