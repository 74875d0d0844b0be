#pragma once
// The environment object: version, command bars, events and the active project.
#include "platform/ide/CommandBars.h"
#include "platform/runtime/Object.h"

#include <QString>
#include <memory>

namespace VBIDE {

class VBProject;

class VBE : public vb::Object, public std::enable_shared_from_this<VBE> {
public:
    // An environment with the "Menu Bar" and "Add-Ins" command bars and no project.
    static std::shared_ptr<VBE> Create();
    QString TypeName() const override { return QStringLiteral("VBE"); }

    QString Version() const { return version_; } // "6.00" unless set to "5.00"
    void setVersion(const QString& Version) { version_ = Version; }
    std::shared_ptr<VBIDE::CommandBars> CommandBars() const { return bars_; }
    std::shared_ptr<VBIDE::Events> Events() const { return events_; }

    // The project open in the environment; error 91 when none is open.
    std::shared_ptr<VBProject> ActiveVBProject() const;
    bool HasActiveVBProject() const { return project_ != nullptr; }
    void setActiveVBProject(std::shared_ptr<VBProject> project);
    // Opens a project file and makes it the active project.
    std::shared_ptr<VBProject> OpenProject(const QString& FileName, QString* error = nullptr);

private:
    VBE() = default;
    QString version_ = QStringLiteral("6.00");
    std::shared_ptr<VBIDE::CommandBars> bars_;
    std::shared_ptr<VBIDE::Events> events_;
    std::shared_ptr<VBProject> project_;
};

} // namespace VBIDE
