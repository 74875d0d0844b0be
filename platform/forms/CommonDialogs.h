#pragma once
// The common dialogs (open file, colour, font) go through one injectable service, as the message
// boxes do, so tests answer them by script and nothing blocks. A cancelled dialog gives no value.
#include "platform/runtime/StdFont.h"

#include <QString>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

namespace vb::forms {

// The font dialog edits a font together with its text colour (an OLE colour).
struct FontChoice {
    vb::StdFont Font;
    int32_t Color = 0;
};

class ICommonDialogService {
public:
    virtual ~ICommonDialogService() = default;
    // Filter in the platform's form: pairs of description and pattern joined by "|"
    // ("All Files(*.*)|*.*|*.dll|*.dll"); FilterIndex is 1-based. The full path of the chosen file.
    virtual std::optional<QString> ShowOpen(const QString& DialogTitle, const QString& Filter,
                                            int32_t FilterIndex) = 0;
    virtual std::optional<int32_t> ShowColor(int32_t Color) = 0;
    virtual std::optional<FontChoice> ShowFont(const FontChoice& Initial) = 0;
};

// Records every dialog and answers from queues; an empty queue answers Cancel.
class ScriptedCommonDialogService : public ICommonDialogService {
public:
    enum class Kind { Open, Color, Font };
    struct Shown {
        Kind Dialog;
        QString DialogTitle;
        QString Filter;
    };

    void QueueOpen(std::optional<QString> path) { files_.push_back(std::move(path)); }
    void QueueColor(std::optional<int32_t> colour) { colours_.push_back(colour); }
    void QueueFont(std::optional<FontChoice> font) { fonts_.push_back(std::move(font)); }
    const std::vector<Shown>& shown() const { return shown_; }

    std::optional<QString> ShowOpen(const QString& DialogTitle, const QString& Filter,
                                    int32_t FilterIndex) override;
    std::optional<int32_t> ShowColor(int32_t Color) override;
    std::optional<FontChoice> ShowFont(const FontChoice& Initial) override;

private:
    std::deque<std::optional<QString>> files_;
    std::deque<std::optional<int32_t>> colours_;
    std::deque<std::optional<FontChoice>> fonts_;
    std::vector<Shown> shown_;
};

// Installs the service every later dialog goes through; null restores the default, which cancels
// every dialog until a program installs its own (see MachineServices.h).
void SetCommonDialogService(std::shared_ptr<ICommonDialogService> service);
ICommonDialogService& CommonDialogs();

} // namespace vb::forms
