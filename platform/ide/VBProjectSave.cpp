#include "platform/ide/VBProject.h"

#include "platform/ide/NameKey.h"
#include "platform/ide/ProjectLocks.h"
#include "platform/ide/TextFile.h"
#include "platform/ide/VBComponent.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>

namespace VBIDE {

// What a save writes and what the project holds once it succeeded, worked out without touching the
// project, so that a failed save leaves it as it was.
struct VBProject::SavePlan {
    ProjectFile file; // the project file as it is to be
    bool fileChanged = false;
    // By component: its project line and file after the save, and the path a new component's line gives.
    std::vector<int32_t> lines;
    std::vector<QString> paths;
    std::vector<QString> newPaths;
    std::vector<PendingFile> pending; // the modules in component order, then the project file
    std::vector<size_t> written;      // the component of each module in `pending`
    // The file names the components' paths take and the paths the project's lines name, so that a new
    // module's name is checked against them at once rather than by a walk per candidate.
    std::unordered_map<QString, size_t, NameHash, NameEqual> fileNames;
    std::unordered_set<QString, NameHash, NameEqual> linePaths;
    // The files of the project's folder, listed once when the first new module is named.
    std::optional<std::unordered_set<QString, NameHash, NameEqual>> folderEntries;
    // The new components and their project lines, which go in together once all are named.
    std::vector<size_t> added;
    std::vector<std::pair<QString, QString>> addedLines;
};

namespace {

bool fail(QString* error, const QString& message) {
    if (error)
        *error = message;
    return false;
}

bool isNamedByItsLine(const QString& projectKey) {
    return projectKey == QLatin1String("Class") || projectKey == QLatin1String("Module");
}

// The path a component line names, as the save compares it: quotes removed, separators turned.
QString pathNamedBy(const ProjectComponentLine& line, const QString& folder) {
    QString named = line.path.trimmed();
    if (named.size() >= 2 && named.startsWith(QLatin1Char('"')) && named.endsWith(QLatin1Char('"')))
        named = named.mid(1, named.size() - 2);
    named.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QDir::cleanPath(folder + QLatin1Char('/') + named);
}

// The leftovers of a save that a journal of the project still names, live or set aside, whose kept
// copies may hold the only old text of a file. A journal that cannot be read at all might name any of
// them. No other project's journal is read: it names none of this project file's leftovers.
class JournalNamed {
public:
    explicit JournalNamed(const QString& projectFile) {
        const QString journalName = QFileInfo(SaveJournalFor(projectFile)).fileName();
        const QRegularExpression journal(
            QStringLiteral("^%1(\\.damaged[0-9]*)?$").arg(QRegularExpression::escape(journalName)));
        const QDir dir(QFileInfo(projectFile).absolutePath());
        for (const QString& entry : dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System)) {
            if (!journal.match(entry).hasMatch())
                continue;
            const auto files = vb::FilesNamedByJournal(dir.filePath(entry));
            if (!files)
                unreadable_ = true;
            else
                named_.insert(files->begin(), files->end());
        }
    }

    bool operator()(const QString& leftover) const {
        const QFileInfo file(leftover);
        return unreadable_ || named_.count(QDir(RealFolder(file.absolutePath())).filePath(file.fileName()));
    }

private:
    bool unreadable_ = false;
    std::unordered_set<QString> named_;
};

// The locks of the files a save writes, taken again once where a folder was made anew while they were
// waited for; nothing, with the reason, where they could not be taken.
std::unique_ptr<ProjectLocks> takeLocks(const QString& projectFile, const QStringList& written,
                                        QString* problem) {
    for (int taken = 1;; ++taken) {
        auto locks = std::make_unique<ProjectLocks>(projectFile, written);
        if (!locks->Take(true, problem))
            return nullptr;
        if (locks->HoldTheirFolders())
            return locks;
        if (taken == 2) {
            *problem =
                QStringLiteral("the folders of the files it writes changed while their locks were taken");
            return nullptr;
        }
    }
}

} // namespace

bool VBProject::Save(QString* error) {
    if (fileName_.isEmpty())
        return fail(error, QStringLiteral("the project %1 has no project file to save to").arg(name_));
    SavePlan plan = planSave();
    if (!encodeModules(plan, error) || !encodeProjectFile(plan, error))
        return false;
    if (plan.pending.empty()) {
        commitSave(plan, {});
        return true;
    }
    // Another program saving the same project, or another project with files in a folder this save
    // writes into, would take this save's files for leftovers and mix its files with these; one opening
    // such a project would read some files of this save and some from before it.
    QStringList written;
    for (const PendingFile& file : plan.pending)
        written.append(file.path);
    QString busy;
    const auto locks = takeLocks(fileName_, written, &busy);
    if (!locks)
        return fail(error, QStringLiteral("cannot save the project %1 (%2): %3").arg(name_, fileName_, busy));
    const QString journal = SaveJournalFor(fileName_);
    // What a killed write of the journal left beside it goes, unless a journal of the project still
    // needs it: its names hold the project file's, so no other project made them. Beside the project
    // file, as beside a module, a file of the writer's naming that no journal names may be the only
    // copy of another program's text, which a save kept and named: only the files this project's
    // whole or unbegun save left go, which its journal names and the save puts back first.
    const JournalNamed named(fileName_);
    vb::RemoveLeftTemporaries({journal}, named);
    const vb::JournalScope scope = journalScope(fileName_, codec_);
    vb::ReplacedFiles replaced;
    if (!WriteFilesReplacing(plan.pending, error, journal, &scope, &replaced))
        return false;
    commitSave(plan, replaced);
    return true;
}

// Starts from the project as it is; a renamed class or module gets its new name on its line.
VBProject::SavePlan VBProject::planSave() const {
    const auto& items = components_->items();
    SavePlan plan;
    plan.file = file_;
    plan.lines.resize(items.size());
    plan.paths.resize(items.size());
    plan.newPaths.resize(items.size());
    // A file that a line names but that is missing stays that line's, or the project would load a new
    // module under it next time.
    const QString folder = QFileInfo(fileName_).absolutePath();
    for (const ProjectComponentLine& line : plan.file.ComponentLines())
        plan.linePaths.insert(pathNamedBy(line, folder));
    for (size_t i = 0; i < items.size(); ++i) {
        const auto& component = items[i];
        plan.lines[i] = component->projectLine_;
        plan.paths[i] = component->fileName_;
        if (!plan.paths[i].isEmpty())
            ++plan.fileNames[QFileInfo(plan.paths[i]).fileName()];
        if (!component->isNew() && component->renamed_ && isNamedByItsLine(component->projectKey_)) {
            plan.file.ReplaceLine(component->projectLine_, QStringLiteral("%1=%2; %3")
                                                               .arg(component->projectKey_, component->Name(),
                                                                    component->projectPath_));
            plan.fileChanged = true;
        }
    }
    return plan;
}

// The bytes of every new or changed module; a new one also gets its file and its project line.
bool VBProject::encodeModules(SavePlan& plan, QString* error) const {
    const auto& items = components_->items();
    for (size_t i = 0; i < items.size(); ++i) {
        const auto& component = items[i];
        if (!component->isNew() && !component->text_->changed)
            continue;
        const ModuleWriteResult result = component->FileBytes();
        if (!result.bytes)
            return fail(error,
                        QStringLiteral("%1 (%2): %3")
                            .arg(component->Name(),
                                 component->isNew() ? QStringLiteral("a new module") : component->fileName_,
                                 result.problem));
        if (component->isNew())
            addNewModuleLine(plan, i);
        // The bytes are made again as the module's temporary file is written, so that the save holds
        // one module's bytes at a time rather than every module's; the module does not change between.
        plan.pending.push_back({plan.paths[i], QByteArray(),
                                [component](const vb::FilePieceWriter& put) {
                                    const ModuleWriteResult again = component->FileBytes();
                                    return again.bytes && put(again.bytes->constData(), again.bytes->size());
                                },
                                component->fileStamp_});
        plan.written.push_back(i);
    }
    addNewModuleLines(plan);
    return true;
}

// The component's name with the extension of its kind, numbered from 2 while a file of the project
// folder, of another component or of a line of the project has that name (ignoring case).
QString VBProject::newModuleFileName(SavePlan& plan, size_t index) const {
    const auto& component = components_->items()[index];
    const QDir folder = QFileInfo(fileName_).absoluteDir();
    if (!plan.folderEntries) {
        plan.folderEntries.emplace();
        for (const QString& entry : folder.entryList(QDir::Files | QDir::Hidden))
            plan.folderEntries->insert(entry);
    }
    const QString extension =
        component->Type() == ComponentType::ClassModule ? QStringLiteral(".cls") : QStringLiteral(".bas");
    for (int n = 1;; ++n) {
        const QString fileName = component->Name() + (n > 1 ? QString::number(n) : QString()) + extension;
        // A new module's own path is still empty, so a name it finds taken is another's.
        const bool taken = plan.folderEntries->count(fileName) > 0 ||
                           plan.linePaths.count(QDir::cleanPath(folder.filePath(fileName))) > 0 ||
                           plan.fileNames.count(fileName) > 0;
        if (!taken)
            return fileName;
    }
}

void VBProject::addNewModuleLine(SavePlan& plan, size_t index) const {
    const auto& component = components_->items()[index];
    const QString fileName = newModuleFileName(plan, index);
    plan.paths[index] = QFileInfo(fileName_).absoluteDir().filePath(fileName);
    ++plan.fileNames[fileName];
    plan.newPaths[index] = fileName;
    plan.added.push_back(index);
    plan.addedLines.emplace_back(component->projectKey_,
                                 QStringLiteral("%1; %2").arg(component->Name(), fileName));
}

// The environment adds the new components' lines after the last component line, in the order of the
// components; the lines below move.
void VBProject::addNewModuleLines(SavePlan& plan) const {
    if (plan.added.empty())
        return;
    const int32_t at = plan.file.AddComponentLines(plan.addedLines);
    const auto count = static_cast<int32_t>(plan.added.size());
    for (int32_t& line : plan.lines)
        if (line >= at)
            line += count;
    for (int32_t k = 0; k < count; ++k)
        plan.lines[plan.added[size_t(k)]] = at + k;
    plan.fileChanged = true;
}

bool VBProject::encodeProjectFile(SavePlan& plan, QString* error) const {
    if (!plan.fileChanged)
        return true;
    QString message;
    const auto bytes = plan.file.Write(&message);
    if (!bytes)
        return fail(error, QStringLiteral("%1: %2").arg(fileName_, message));
    plan.pending.push_back({fileName_, *bytes, {}, fileStamp_});
    return true;
}

// Once every file is in place: the written modules are unchanged as saved, new ones are ordinary
// modules with their files, and nothing is dirty. Each file written is known as the save left it, and
// the text of a file another program wrote since is named where it is kept.
void VBProject::commitSave(const SavePlan& plan, const vb::ReplacedFiles& replaced) {
    file_ = plan.file;
    const auto& items = components_->items();
    for (size_t k = 0; k < plan.written.size() && k < replaced.stamps.size(); ++k)
        items[plan.written[k]]->fileStamp_ = replaced.stamps[k];
    if (plan.fileChanged && replaced.stamps.size() == plan.pending.size())
        fileStamp_ = replaced.stamps.back();
    saveMessages_.clear();
    const QDir folder = QFileInfo(fileName_).absoluteDir();
    for (const auto& [file, kept] : replaced.keptChanged)
        saveMessages_.append(
            QStringLiteral("%1 was changed since this program read it (by another program); its "
                           "text before this save is kept in %2")
                .arg(folder.relativeFilePath(file), folder.relativeFilePath(kept)));
    for (size_t i = 0; i < items.size(); ++i) {
        const auto& component = items[i];
        if (component->isNew() || component->text_->changed) {
            component->text_->unwritableBytes = QByteArray();
            component->text_->changed = false;
            component->fileName_ = plan.paths[i];
            if (component->isNew())
                component->projectPath_ = plan.newPaths[i];
        }
        component->text_->dirty = false;
        component->renamed_ = false;
        component->projectLine_ = plan.lines[i];
    }
}

} // namespace VBIDE
