/*
 * Keeps the process-wide dialog service in a function-local shared_ptr that starts as a
 * CancellingService, which answers Cancel to every dialog. The scripted service logs each call in
 * shown_ before it takes the front of the matching queue. A test can therefore check the calls
 * made even after a queue has run dry.
 */
#include "platform/forms/CommonDialogs.h"

namespace vb::forms {

namespace {

template <class T> std::optional<T> nextAnswer(std::deque<std::optional<T>>& queue) {
    if (queue.empty())
        return std::nullopt;
    std::optional<T> answer;
    // The swap moves the answer out before pop_front destroys its slot. A queued nullopt answers
    // Cancel, just as an empty queue does.
    answer.swap(queue.front());
    queue.pop_front();
    return answer;
}

class CancellingService : public ICommonDialogService {
public:
    std::optional<QString> ShowOpen(const QString&, const QString&, int32_t) override { return std::nullopt; }
    std::optional<int32_t> ShowColor(int32_t) override { return std::nullopt; }
    std::optional<FontChoice> ShowFont(const FontChoice&) override { return std::nullopt; }
};

std::shared_ptr<ICommonDialogService>& currentService() {
    static std::shared_ptr<ICommonDialogService> service = std::make_shared<CancellingService>();
    return service;
}

} // namespace

std::optional<QString> ScriptedCommonDialogService::ShowOpen(const QString& DialogTitle,
                                                             const QString& Filter, int32_t) {
    shown_.push_back({Kind::Open, DialogTitle, Filter});
    return nextAnswer(files_);
}

std::optional<int32_t> ScriptedCommonDialogService::ShowColor(int32_t) {
    shown_.push_back({Kind::Color, QString(), QString()});
    return nextAnswer(colours_);
}

std::optional<FontChoice> ScriptedCommonDialogService::ShowFont(const FontChoice&) {
    shown_.push_back({Kind::Font, QString(), QString()});
    return nextAnswer(fonts_);
}

void SetCommonDialogService(std::shared_ptr<ICommonDialogService> service) {
    // A null service puts a fresh cancelling service back in place.
    currentService() = service ? std::move(service) : std::make_shared<CancellingService>();
}

ICommonDialogService& CommonDialogs() {
    return *currentService();
}

} // namespace vb::forms
