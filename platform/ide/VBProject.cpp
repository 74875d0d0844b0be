#include "platform/ide/VBProject.h"

#include "platform/ide/Errors.h"
#include "platform/ide/ProjectLocks.h"
#include "platform/ide/TextFile.h"
#include "platform/ide/VBComponent.h"
#include "platform/ide/VBE.h"
#include "platform/runtime/FileReplacing.h"
#include "platform/runtime/Machine.h"

#include <QDir>
#include <QFileInfo>

#include <map>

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

// The extension of the files a component line's kind names.
QString extensionOf(const QString& key) {
    static const std::map<QString, QString> extensions = {
        {QStringLiteral("Class"), QStringLiteral(".cls")},
        {QStringLiteral("Module"), QStringLiteral(".bas")},
        {QStringLiteral("Form"), QStringLiteral(".frm")},
        {QStringLiteral("UserControl"), QStringLiteral(".ctl")},
        {QStringLiteral("PropertyPage"), QStringLiteral(".pag")},
        {QStringLiteral("UserDocument"), QStringLiteral(".dob")}};
    const auto found = extensions.find(key);
    return found == extensions.end() ? QString() : found->second;
}

std::optional<AnsiCodec> machineCodec(QString* error) {
    const auto codePage = vb::Machine::AnsiCodePage(error);
    if (!codePage)
        return std::nullopt;
    return AnsiCodec::ForCodePage(*codePage).value();
}

// The path a component line names when no file answers to it, as the save makes it.
QString pathNamedBy(const QString& folder, const QString& written) {
    QString named = written.trimmed();
    if (named.size() >= 2 && named.startsWith(QLatin1Char('"')) && named.endsWith(QLatin1Char('"')))
        named = named.mid(1, named.size() - 2);
    named.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QDir::cleanPath(folder + QLatin1Char('/') + named);
}

// Adds the files that `files` does not hold yet; whether there were any.
bool addedTo(QStringList& files, const QStringList& more) {
    const qsizetype before = files.size();
    for (const QString& file : more)
        if (!files.contains(file))
            files.append(file);
    return files.size() > before;
}

// A journal may name any number of files: a message names the first few and how many there are.
constexpr qsizetype kNamesShown = 10;

QString listOf(const QStringList& names) {
    if (names.size() <= kNamesShown)
        return names.join(QStringLiteral(", "));
    return QStringLiteral("%1 and %2 more (%3 in all)")
        .arg(names.first(kNamesShown).join(QStringLiteral(", ")))
        .arg(names.size() - kNamesShown)
        .arg(names.size());
}

QString namesIn(const QStringList& files, const QString& folder) {
    QStringList names;
    for (const QString& file : files)
        names.append(QDir(folder).relativeFilePath(file));
    return listOf(names);
}

// A journal set aside says nothing sure of the save; what it could still name is told. One of an
// earlier version is read, but cannot tell that save's files from files written since: the text from
// before it is in the files it kept, which the user takes back.
QString setAsideJournalText(const vb::JournalRestore& done, const QString& folder) {
    const QString names =
        done.named.isEmpty() ? QStringLiteral("no file") : QStringLiteral("the files ") + listOf(done.named);
    const QString aside =
        done.setAside.isEmpty()
            ? QStringLiteral("it could not be set aside (%1)").arg(done.setAsideProblem)
            : QStringLiteral("it was set aside as %1").arg(QDir(folder).relativeFilePath(done.setAside));
    const QString why =
        done.earlier
            ? QStringLiteral("its journal, of an earlier version, cannot tell that save's files from "
                             "files written since")
            : QStringLiteral("its journal could not be read (%1)").arg(done.unreadable);
    const QString text =
        QStringLiteral("the last save may not have finished, and %1, so nothing was put back; "
                       "the journal names %2, and %3")
            .arg(why, names, aside);
    if (done.keptCopies.isEmpty())
        return text;
    if (done.earlier)
        return text +
               QStringLiteral("; the text from before that save is in the files it kept, which are left "
                              "as they are while the journal set aside is there: %1")
                   .arg(namesIn(done.keptCopies, folder));
    return text + QStringLiteral("; the files a save keeps beside the project's files are left as they are "
                                 "while the journal set aside is there, as they may hold the text from "
                                 "before that save: %1")
                      .arg(namesIn(done.keptCopies, folder));
}

// Files another program wrote since the save, one message each, the first few of them.
QStringList changedMessages(const vb::JournalRestore& done, const QString& folder) {
    QStringList messages;
    const QDir dir(folder);
    for (const auto& [file, kept] : done.changed) {
        if (messages.size() == kNamesShown) {
            messages.append(QStringLiteral("%1 more files were changed since the cut-short save (by another "
                                           "program) and are left as they are, with their texts from "
                                           "before that save kept beside them")
                                .arg(qsizetype(done.changed.size()) - kNamesShown));
            break;
        }
        messages.append(
            kept.isEmpty()
                ? QStringLiteral("%1 was changed since the cut-short save (by another program), which was to "
                                 "make it; it is left as it is")
                      .arg(dir.relativeFilePath(file))
                : QStringLiteral("%1 was changed since the cut-short save (by another program); its text "
                                 "from before that save is kept in %2")
                      .arg(dir.relativeFilePath(file), dir.relativeFilePath(kept)));
    }
    return messages;
}

// What the open tells of a save that was cut short, one message each; nothing of one that was whole.
QStringList restoreMessages(const vb::JournalRestore& done, const QString& folder) {
    if (!done.unreadable.isEmpty() || done.earlier)
        return {setAsideJournalText(done, folder)};
    if (done.done)
        return {};
    QStringList messages;
    if (!done.restored.isEmpty())
        messages.append(
            QStringLiteral("the last save was cut short, so the files it had begun to replace were "
                           "put back as they were before it: %1")
                .arg(namesIn(done.restored, folder)));
    else if (done.leftAlone.isEmpty() && done.keptGone.isEmpty() && done.refused.isEmpty() &&
             done.changed.empty())
        messages.append(
            QStringLiteral("the last save was cut short before it replaced any file, so the files "
                           "are as they were before it"));
    messages += changedMessages(done, folder);
    if (!done.keptGone.isEmpty())
        messages.append(QStringLiteral("the last save was cut short, and the kept copies of these files were "
                                       "gone, so they were not put back and hold either that save's text or "
                                       "the text before it: %1")
                            .arg(namesIn(done.keptGone, folder)));
    if (!done.refused.isEmpty())
        messages.append(
            QStringLiteral("the last save was cut short, and its journal names these files of the "
                           "project as no save of it does, so nothing was done to them: %1")
                .arg(namesIn(done.refused, folder)));
    // A journal names files by paths that a copied or moved folder, or one made by hand, does not keep.
    if (!done.leftAlone.isEmpty())
        messages.append(
            QStringLiteral("the last save was cut short, and the files its journal names that are "
                           "not this project's were left as they are: %1")
                .arg(listOf(done.leftAlone)));
    return messages;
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

vb::JournalScope VBProject::journalScope(const QString& fileName, const AnsiCodec& codec) {
    const QString folder = QFileInfo(fileName).absolutePath();
    vb::JournalScope scope;
    scope.owner = QFileInfo(fileName).absoluteFilePath();
    scope.componentsOf = [folder, codec](const QString& projectFile) {
        std::vector<vb::NamedComponent> components;
        const auto bytes = ReadFileBytes(projectFile);
        if (!bytes || ProjectFile::NotAProjectFile(*bytes))
            return components;
        ProjectPathResolver paths(folder);
        for (const ProjectComponentLine& line : ProjectFile::Read(*bytes, codec).ComponentLines())
            components.push_back(
                {paths.Resolve(line.path).value_or(pathNamedBy(folder, line.path)), extensionOf(line.key)});
        return components;
    };
    scope.newExtensions = {QStringLiteral(".cls"), QStringLiteral(".bas")};
    scope.namedBy = [componentsOf = scope.componentsOf](const QString& projectFile) {
        QStringList files;
        for (const vb::NamedComponent& component : componentsOf(projectFile))
            files.append(component.path);
        return files;
    };
    return scope;
}

// Puts back a save of the project that was cut short, under the project's lock; what it did, to be
// told when the project is open.
QStringList VBProject::putBackCutShortSave(const QString& fileName, const AnsiCodec& codec, bool locked,
                                           const QString& lockProblem) {
    const QString journal = SaveJournalFor(fileName);
    const QFileInfo found(journal);
    if (!found.exists() && !found.isSymLink())
        return {};
    const QString folder = QFileInfo(fileName).absolutePath();
    QString problem = lockProblem;
    const auto done =
        locked ? vb::RestoreFromJournal(journal, journalScope(fileName, codec), &problem) : std::nullopt;
    if (!done)
        return {QStringLiteral("the last save was cut short, and its files could not be put back as they "
                               "were: %1; its journal stays, and the project cannot be saved until they are")
                    .arg(problem)};
    return restoreMessages(*done, folder);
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
    // The project file and every module are read while no other program saves them (the project,
    // or another project sharing one of their folders), so that they are all of one save; a save cut
    // short is put back first, under the locks of every file it may put back. Where no lock file can be
    // made (a read-only folder or medium) no program saves, and the folder is read without it. The
    // folders the modules lie in are known once the project file is read: a first read chooses the
    // locks, and where the file read under them holds the same bytes, no journal having been met, it
    // names the same files and is not resolved again; where it names a folder they leave out, or a
    // folder they hold was made anew while they were waited for, they are let go and taken once more,
    // in their order.
    FirstRead first;
    first.bytes = ReadFileBytes(FileName);
    if (first.bytes && !ProjectFile::NotAProjectFile(*first.bytes))
        first.project = readProject(FileName, *first.bytes, *codec, nullptr);
    QStringList files = first.project ? first.project->namedFiles() : QStringList();
    files << FileName;
    QStringList putBack;
    for (int taken = 1;; ++taken) {
        ProjectLocks locks(FileName, files);
        if (!locks.Take(false, &problem))
            return fail(
                QStringLiteral("cannot open %1: its lock could not be taken: %2").arg(FileName, problem));
        LockedRead read = readLocked(locks, FileName, *codec, first, files, putBack, error);
        if (read.beyond.isEmpty())
            return read.project;
        if (taken > 1)
            return fail(
                QStringLiteral("cannot open %1: the folders of %2 changed while their locks were taken")
                    .arg(FileName, read.beyond));
    }
}

// One turn of an open under its locks: a save cut short put back, then the project file read and its
// modules loaded. Where the files the restore may touch, or those the file names, lie in a folder the
// locks leave out, `files` gains them and the turn says which they are, for the locks to be taken
// again with them.
VBProject::LockedRead VBProject::readLocked(const ProjectLocks& locks, const QString& fileName,
                                            const AnsiCodec& codec, const FirstRead& first,
                                            QStringList& files, QStringList& putBack, QString* error) {
    const auto beyond = [&](const QStringList& named) {
        return !locks.Covers(named) && addedTo(files, named);
    };
    if (!locks.HoldTheirFolders())
        return {nullptr, QStringLiteral("the files it reads")};
    const QFileInfo journal(SaveJournalFor(fileName));
    const bool journaled = journal.exists() || journal.isSymLink();
    if (journaled) {
        if (beyond(restoreReach(fileName, codec)))
            return {nullptr, QStringLiteral("the files its last save may have left half written")};
        putBack += putBackCutShortSave(fileName, codec, locks.HoldsProjectLock(), locks.ProjectLockProblem());
    }
    vb::FileStamp stamp;
    const auto bytes = ReadStampedBytes(fileName, stamp);
    if (!bytes) {
        if (error)
            *error = bytes.failure().message;
        return {};
    }
    const bool same = first.project && !journaled && *bytes == *first.bytes;
    auto project = same ? first.project : readProject(fileName, *bytes, codec, error);
    if (!project)
        return {};
    project->fileStamp_ = stamp;
    // Where the file names a file the locks leave out, they are taken again with it, once; where it
    // names none but files they were chosen for (a link on the way changed meanwhile), it is read as
    // is.
    if (!same && beyond(project->namedFiles()))
        return {nullptr, QStringLiteral("the files it names")};
    for (const QString& message : putBack)
        project->problems_.push_back({project->fileName_, 0, message});
    project->loadComponents();
    return {project, QString()};
}

// The files a restore of the project's journal may put back: those the project file names, and those
// its kept copy or temporary file names, as the restore itself decides.
QStringList VBProject::restoreReach(const QString& fileName, const AnsiCodec& codec) {
    return vb::JournalReach(journalScope(fileName, codec));
}

// The project file's bytes, read under the project's locks or to choose them; its modules are loaded
// once they are known to be covered too.
std::shared_ptr<VBProject> VBProject::readProject(const QString& fileName, const QByteArray& bytes,
                                                  const AnsiCodec& codec, QString* error) {
    if (const auto notAProject = ProjectFile::NotAProjectFile(bytes)) {
        if (error)
            *error = QStringLiteral("%1 is not a project file: %2").arg(fileName, *notAProject);
        return nullptr;
    }
    auto project = std::shared_ptr<VBProject>(new VBProject());
    project->codec_ = codec;
    project->fileName_ = QFileInfo(fileName).absoluteFilePath();
    project->file_ = ProjectFile::Read(bytes, codec);
    project->name_ = project->file_.Value(QStringLiteral("Name")).value_or(QStringLiteral("Project1"));
    project->helpFile_ = project->file_.Value(QStringLiteral("HelpFile")).value_or(QString());
    project->type_ = project->file_.Value(QStringLiteral("Type")).value_or(QStringLiteral("Exe"));
    project->components_ = std::make_shared<VBIDE::VBComponents>(project);
    const QString folder = QFileInfo(project->fileName_).absolutePath();
    ProjectPathResolver paths(folder);
    for (const ProjectComponentLine& line : project->file_.ComponentLines())
        project->modulePaths_.push_back(paths.Resolve(line.path));
    return project;
}

// The module files the project file names that are there to be read.
QStringList VBProject::namedFiles() const {
    QStringList files;
    for (const std::optional<QString>& path : modulePaths_)
        if (path)
            files.append(*path);
    return files;
}

void VBProject::loadComponents() {
    const std::vector<ProjectComponentLine> lines = file_.ComponentLines();
    qsizetype characters = 0;
    for (const std::optional<QString>& path : modulePaths_)
        if (path)
            characters += qsizetype(QFileInfo(*path).size()) + 1;
    ModuleTextReader reader(characters);
    for (size_t i = 0; i < lines.size(); ++i)
        loadComponent(lines[i], modulePaths_[i], reader);
    modulePaths_.clear();
}

void VBProject::loadComponent(const ProjectComponentLine& line, const std::optional<QString>& path,
                              ModuleTextReader& reader) {
    if (!path) {
        problems_.push_back(
            {fileName_, line.index + 1, QStringLiteral("the file %1 was not found").arg(line.path)});
        return;
    }
    QString readError;
    vb::FileStamp stamp;
    const QByteArray* moduleBytes = reader.Read(*path, &readError, &stamp);
    if (!moduleBytes) {
        problems_.push_back({fileName_, line.index + 1, readError});
        return;
    }
    ModuleReadResult read = ByteOrderMarkOf(*moduleBytes)
                                ? ReadModuleText(*moduleBytes, fileKindOf(line.key), codec_)
                                : ReadModuleText(*moduleBytes, reader.Decode(*moduleBytes, codec_),
                                                 fileKindOf(line.key), codec_, reader.Arena());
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
    component->fileStamp_ = stamp;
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
