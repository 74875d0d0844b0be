#pragma once
// The environment's side of its add-ins: the add-ins its list names, made through the class
// registry, connected, told when start-up is complete, disconnected and released. An add-in's
// failure is reported in a box and never reaches the caller.
#include "platform/ide/AddIn.h"
#include "platform/ide/Enums.h"
#include "platform/runtime/Object.h"

#include <QString>
#include <memory>
#include <vector>

namespace VBIDE {
class VBE;
}

namespace vbenv {

class AddInHost {
public:
    struct Entry {
        std::shared_ptr<VBIDE::AddIn> AddIn; // Connect() is true while connected
        std::shared_ptr<vb::Object> Object;  // the add-in's object, held while connected
        bool awaitsStartup = false;          // connected at start, OnStartupComplete not yet called
    };

    explicit AddInHost(std::shared_ptr<VBIDE::VBE> vbe);
    ~AddInHost();
    AddInHost(const AddInHost&) = delete;
    AddInHost& operator=(const AddInHost&) = delete;

    // Reads the add-in list; each add-in it enables is made and connected in start-up mode.
    void ConnectAtStartup();
    // The environment is up: the add-ins connected at start hear OnStartupComplete, once.
    void StartupComplete();

    // The Add-In Manager: connects after start-up (mode 0), or disconnects as the user asked.
    bool Connect(const QString& ProgID);
    void Disconnect(const QString& ProgID, VBIDE::DisconnectMode RemoveMode);
    // Tells the connected add-ins that the set of connected add-ins changed.
    void AddInsUpdate();
    // Disconnects every connected add-in (HostShutdown) and releases it.
    void DisconnectAll();

    const std::vector<Entry>& Entries() const { return entries_; }
    // The connected add-in's object; nothing when it is not connected.
    std::shared_ptr<vb::Object> Object(const QString& ProgID) const;

private:
    Entry* find(const QString& ProgID);
    bool connect(Entry& entry, VBIDE::ConnectMode mode);
    void release(Entry& entry);

    std::shared_ptr<VBIDE::VBE> vbe_;
    std::vector<Entry> entries_;
};

} // namespace vbenv
