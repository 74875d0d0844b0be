/*
 * Creates the environment object and holds its active project, linking each project made active
 * back to this environment so the project can read the environment's version.
 */
#include "platform/ide/VBE.h"

#include "platform/ide/Errors.h"
#include "platform/ide/VBProject.h"

namespace VBIDE {

std::shared_ptr<VBE> VBE::Create() {
    auto vbe = std::shared_ptr<VBE>(new VBE());
    vbe->bars_ = std::make_shared<VBIDE::CommandBars>();
    vbe->bars_->Add(QStringLiteral("Menu Bar"));
    vbe->bars_->Add(QStringLiteral("Add-Ins"));
    vbe->events_ = std::make_shared<VBIDE::Events>();
    return vbe;
}

std::shared_ptr<VBProject> VBE::ActiveVBProject() const {
    if (!project_)
        Raise(ErrObjectNotSet, QStringLiteral("Object variable not set: no project is open"));
    return project_;
}

void VBE::setActiveVBProject(std::shared_ptr<VBProject> project) {
    project_ = std::move(project);
    // The project keeps only a weak link back, since the environment already owns the project
    // through a shared pointer.
    if (project_)
        project_->vbe_ = weak_from_this();
}

std::shared_ptr<VBProject> VBE::OpenProject(const QString& FileName, QString* error) {
    auto project = VBProject::Open(FileName, error);
    // When the open fails, the active project stays as it was.
    if (project)
        setActiveVBProject(project);
    return project;
}

} // namespace VBIDE
