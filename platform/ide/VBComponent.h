#pragma once
// A component of a project: a standard or class module, or a form, user control or property page
// kept with its designer block and code.
#include "platform/ide/Enums.h"
#include "platform/ide/ModuleFile.h"
#include "platform/ide/NameKey.h"
#include "platform/runtime/FileStamp.h"
#include "platform/runtime/Object.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace VBIDE {

class CodeModule;
class VBComponents;

class VBComponent : public vb::Object, public std::enable_shared_from_this<VBComponent> {
public:
    VBComponent(ComponentType type, std::shared_ptr<ModuleText> text, std::weak_ptr<VBComponents> collection);
    QString TypeName() const override { return QStringLiteral("VBComponent"); }

    QString Name() const;
    // A plain identifier in the project's code page, not taken by another component of the project
    // (ignoring case); the module's VB_Name follows it.
    void setName(const QString& Name);
    ComponentType Type() const { return type_; }
    QString Description() const;
    void setDescription(const QString& Description);
    int32_t HelpContextID() const;
    void setHelpContextID(int32_t HelpContextID);
    std::shared_ptr<VBIDE::CodeModule> CodeModule();
    // Set by every change and by the add-in; cleared by saving.
    bool IsDirty() const { return text_->dirty; }
    void setIsDirty(bool IsDirty) { text_->dirty = IsDirty; }
    std::shared_ptr<VBComponents> Collection() const { return collection_.lock(); }
    // Tells the project that this component or its code changed.
    void NotifyChanged() const;

    // The bytes its file holds after saving: as read while nothing changed, else as the environment
    // writes a module.
    ModuleWriteResult FileBytes() const;

    // The file the component was read from or will be saved to (empty for a new module not saved yet).
    QString FileName() const { return fileName_; }

private:
    friend class VBProject;
    friend class VBComponents;
    bool isNew() const { return projectLine_ < 0; }

    ComponentType type_;
    std::shared_ptr<ModuleText> text_;
    std::weak_ptr<VBComponents> collection_;
    std::shared_ptr<VBIDE::CodeModule> code_;
    QString fileName_;
    QString projectKey_;       // the key of its project line: "Class", "Module", "Form", ...
    QString projectPath_;      // the path its project line gives, as written
    int32_t projectLine_ = -1; // index of its line in the project file; -1 until saved
    bool renamed_ = false;
    // Its file as this program last read or saved it: a save that finds another there keeps its text.
    std::optional<vb::FileStamp> fileStamp_;
};

class VBProject;

class VBComponents : public vb::Object, public std::enable_shared_from_this<VBComponents> {
public:
    explicit VBComponents(std::weak_ptr<VBProject> parent) : parent_(std::move(parent)) {}
    QString TypeName() const override { return QStringLiteral("VBComponents"); }

    int32_t Count() const { return static_cast<int32_t>(items_.size()); }
    std::shared_ptr<VBComponent> Item(int32_t Index) const;
    // By name, ignoring case; error 9 when the project has no such component.
    std::shared_ptr<VBComponent> Item(const QString& Name) const;
    // A new, empty standard module (1) or class module (2), named Module1, Class1, ... with its code
    // window open.
    std::shared_ptr<VBComponent> Add(ComponentType ComponentType);
    std::shared_ptr<VBProject> Parent() const { return parent_.lock(); }

    const std::vector<std::shared_ptr<VBComponent>>& items() const { return items_; }

private:
    friend class VBProject;
    friend class VBComponent;
    std::shared_ptr<VBComponent> find(const QString& name) const;
    // The component, found under its former name, moves to its new one.
    void renamed(const VBComponent& component, const QString& formerName);

    std::weak_ptr<VBProject> parent_;
    std::vector<std::shared_ptr<VBComponent>> items_;
    // The positions of the components by name, in order; the components added since the last lookup
    // join it at the next one.
    mutable std::unordered_map<QString, std::vector<size_t>, NameHash, NameEqual> byName_;
    mutable size_t indexed_ = 0;
};

} // namespace VBIDE
