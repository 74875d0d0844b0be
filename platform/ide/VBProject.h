#pragma once
// A project: read from a .vbp file with its module files, and saved back so that the real environment
// opens the result. What nobody changed is written byte for byte as it was read, or not at all.
#include "platform/ide/ProjectFile.h"
#include "platform/ide/TextFile.h"
#include "platform/runtime/Object.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vb {
struct JournalScope;
}

namespace VBIDE {

class ProjectLocks;
class VBComponents;
class VBE;

// A module the project names but that could not be loaded; the project opens without it.
struct LoadProblem {
    QString file;     // the file the problem is in (the project file for a missing module)
    int32_t line = 0; // 1-based
    QString message;

    QString text() const;
};

class VBProject : public vb::Object, public std::enable_shared_from_this<VBProject> {
public:
    // Opens a project file, reading it and its modules in the machine's ANSI code page. Fails (nothing,
    // with `error`) when the path is empty, the file cannot be read or is no project file, or the
    // machine's code page setting is broken; modules that cannot be loaded are listed in
    // LoadProblems(). The project file and the modules are read under the project's lock and the
    // lock of every folder they lie in (ProjectLocks), after a save another program is making of this
    // project or of another with files in those folders, so that they are all of one save (without a
    // folder's lock where it cannot be made there). A save that was cut short is put back first, touching
    // none but the project's own files, and said so there, as is a journal that could not be read (set aside)
    // or a save that could not be put back; the project opens all the same.
    static std::shared_ptr<VBProject> Open(const QString& FileName, QString* error = nullptr);
    // A project without a file, as a new project of that type ("Exe", "OleDll", ...), in the machine's
    // code page; error 5 when the machine's code page setting is broken.
    static std::shared_ptr<VBProject> New(const QString& Name = QStringLiteral("Project1"),
                                          const QString& ProjectType = QStringLiteral("Exe"));

    QString TypeName() const override { return QStringLiteral("VBProject"); }

    QString Name() const { return name_; }
    QString HelpFile() const { return helpFile_; }
    QString ProjectType() const { return type_; } // the Type= value: "Exe", "OleDll", "Control", ...
    QString FileName() const { return fileName_; }
    std::shared_ptr<VBIDE::VBComponents> VBComponents() const { return components_; }
    const std::vector<LoadProblem>& LoadProblems() const { return problems_; }
    std::shared_ptr<VBIDE::VBE> VBE() const { return vbe_.lock(); }

    // The code page the project's files are read and written in: the machine's when it was opened.
    int32_t CodePage() const { return codec_.CodePage(); }
    // Whether `Text` can be written into the project's files; `badIndex` receives the position of the
    // first character that cannot. Ask before putting text into a module, so that saving cannot fail.
    bool CanWrite(const QString& Text, qsizetype* badIndex = nullptr) const {
        return codec_.CanEncode(Text, badIndex);
    }

    // Writes the changed and new modules and, when components were added or renamed, the project
    // file, all or nothing (WriteFilesReplacing): when any file fails, the folder and the project stay
    // as they were, so that saving again writes the same files. A kill part way is undone the next
    // time the project is opened, which lists the files it put back in LoadProblems() and removes the
    // temporary files and kept copies the kill left; a save removes those beside the project file that
    // no journal of the project names, and leaves the others, which another project's cut-short save
    // may need. The save holds the project's lock and the lock of
    // every folder it writes into from its first file to its last, so that a save or an open by
    // another program, of this project or of another sharing a folder, waits for it; one that still
    // finds a lock held after ten seconds, or cannot make one, fails, naming the project and the lock.
    bool Save(QString* error = nullptr);
    // What the last save that succeeded has to tell: one message for each module another program wrote
    // since this program read or last saved it, naming the module and the kept copy that holds the
    // text the save replaced, which stays until the user removes it. Relative paths are the project
    // folder's.
    const QStringList& SaveMessages() const { return saveMessages_; }
    bool IsDirty() const;

    // Heard after every change to the components or their code, so that a window showing the project
    // follows it at once; one listener, the environment's window.
    void setChangedHandler(std::function<void()> handler) { changed_ = std::move(handler); }
    void NotifyChanged() const {
        ++changes_;
        if (changed_)
            changed_();
    }
    // How many changes have been heard since the project was opened: what a reader keeps of the
    // modules holds for as long as this stays where it was when it read them.
    uint64_t Changes() const { return changes_; }

private:
    struct SavePlan;
    SavePlan planSave() const;
    bool encodeModules(SavePlan& plan, QString* error) const;
    QString newModuleFileName(SavePlan& plan, size_t index) const;
    void addNewModuleLine(SavePlan& plan, size_t index) const;
    void addNewModuleLines(SavePlan& plan) const;
    bool encodeProjectFile(SavePlan& plan, QString* error) const;
    void commitSave(const SavePlan& plan, const vb::ReplacedFiles& replaced);

private:
    friend class VBE;
    friend class VBComponents;
    VBProject() = default;
    // What a journal beside the project file may touch: the project's own files.
    static vb::JournalScope journalScope(const QString& fileName, const AnsiCodec& codec);
    static QStringList putBackCutShortSave(const QString& fileName, const AnsiCodec& codec, bool locked,
                                           const QString& lockProblem);
    static QStringList restoreReach(const QString& fileName, const AnsiCodec& codec);
    static std::shared_ptr<VBProject> readProject(const QString& fileName, const QByteArray& bytes,
                                                  const AnsiCodec& codec, QString* error);
    // The project file as read before any lock is taken, to choose the locks.
    struct FirstRead {
        std::optional<QByteArray> bytes;
        std::shared_ptr<VBProject> project;
    };
    // The project opened under the locks (nothing, with the error, where it could not be), or the
    // files it would read that they leave out.
    struct LockedRead {
        std::shared_ptr<VBProject> project;
        QString beyond; // which files lie beyond the locks: empty when the turn is over
    };
    static LockedRead readLocked(const ProjectLocks& locks, const QString& fileName, const AnsiCodec& codec,
                                 const FirstRead& first, QStringList& files, QStringList& putBack,
                                 QString* error);
    QStringList namedFiles() const;
    void loadComponents();
    void loadComponent(const ProjectComponentLine& line, const std::optional<QString>& path,
                       ModuleTextReader& reader);
    bool exposesClasses() const;
    bool version5() const;

    QString name_;
    QString helpFile_;
    QString type_;
    QString fileName_;
    // The project file as this program last read or wrote it, so that a save tells whether another
    // program wrote it since.
    std::optional<vb::FileStamp> fileStamp_;
    ProjectFile file_;
    AnsiCodec codec_;
    std::shared_ptr<VBIDE::VBComponents> components_;
    std::vector<LoadProblem> problems_;
    QStringList saveMessages_;
    std::vector<std::optional<QString>> modulePaths_; // by component line, from the open until loaded
    std::weak_ptr<VBIDE::VBE> vbe_;
    std::function<void()> changed_;
    mutable uint64_t changes_ = 0;
};

} // namespace VBIDE
