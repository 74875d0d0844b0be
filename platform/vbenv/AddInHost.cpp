/*
 * Keeps one Entry per add-in the list names and drives its object through the extensibility calls.
 * Entry.Object is set only while the add-in is connected, and AddIn->Connect() is raised only
 * after OnConnection succeeds. Every call into an add-in goes through guarded, so a failure ends
 * in a box and a false result, not an exception. ConnectAtStartup comes first, StartupComplete
 * after it; Connect, Disconnect and AddInsUpdate serve the Add-In Manager, and DisconnectAll runs
 * at shutdown and again from the destructor.
 */
#include "platform/vbenv/AddInHost.h"

#include "platform/com/AddInList.h"
#include "platform/com/ClassRegistry.h"
#include "platform/com/RegistryFile.h"
#include "platform/ide/VBE.h"
#include "platform/runtime/MsgBox.h"
#include "platform/runtime/VBError.h"
#include "platform/vbenv/Title.h"

#include <functional>

namespace vbenv {

namespace {

// Null when the made object does not implement the extensibility interface; connect turns such an
// object away before any call is made through this.
VBIDE::IDTExtensibility* extensibility(const AddInHost::Entry& entry) {
    return dynamic_cast<VBIDE::IDTExtensibility*>(entry.Object.get());
}

// Runs one call into an add-in; what it throws becomes a box naming the add-in and the step.
bool guarded(const AddInHost::Entry& entry, const QString& step, const std::function<void()>& call) {
    QString reason;
    try {
        call();
        return true;
    } catch (const vb::Error& e) {
        reason = e.description();
    } catch (const std::exception& e) {
        reason = QString::fromLocal8Bit(e.what());
    } catch (...) {
        reason = QStringLiteral("an unknown failure");
    }
    // Reached only after one of the catches has filled `reason`; the add-in's ProgID and the step
    // name tell the user which call failed.
    vb::MsgBox(
        QStringLiteral("The add-in \"%1\" failed in %2:\n\n%3").arg(entry.AddIn->ProgId(), step, reason),
        vb::vbCritical, Title());
    return false;
}

} // namespace

AddInHost::AddInHost(std::shared_ptr<VBIDE::VBE> vbe) : vbe_(std::move(vbe)) {}

AddInHost::~AddInHost() {
    DisconnectAll();
}

// ProgIDs are matched without regard to case; the first matching entry is returned.
AddInHost::Entry* AddInHost::find(const QString& ProgID) {
    for (Entry& entry : entries_)
        if (entry.AddIn->ProgId().compare(ProgID, Qt::CaseInsensitive) == 0)
            return &entry;
    return nullptr;
}

std::shared_ptr<vb::Object> AddInHost::Object(const QString& ProgID) const {
    for (const Entry& entry : entries_)
        if (entry.AddIn->ProgId().compare(ProgID, Qt::CaseInsensitive) == 0)
            return entry.Object;
    return nullptr;
}

void AddInHost::ConnectAtStartup() {
    for (const auto& listed : vb::com::AddInList::Entries()) {
        // An add-in already in the list, whether listed twice or from an earlier call, is not
        // added again.
        if (find(listed.ProgID))
            continue;
        const auto registered = vb::com::RegistryFile::Find(listed.ProgID);
        // An add-in missing from the registry file still gets an entry, with an empty description.
        const QString description = registered ? registered->Description : QString();
        entries_.push_back({std::make_shared<VBIDE::AddIn>(listed.ProgID, description), nullptr, false});
        // awaitsStartup is set only when the start-up connection succeeded, so a failed add-in
        // never hears OnStartupComplete.
        if (listed.Loads())
            entries_.back().awaitsStartup = connect(entries_.back(), VBIDE::ConnectMode::Startup);
    }
}

void AddInHost::StartupComplete() {
    for (Entry& entry : entries_) {
        if (!entry.awaitsStartup)
            continue;
        // Cleared before the call, so a failing OnStartupComplete is still never called a second
        // time.
        entry.awaitsStartup = false;
        std::vector<vb::Variant> custom;
        guarded(entry, QStringLiteral("OnStartupComplete"),
                [&] { extensibility(entry)->OnStartupComplete(custom); });
    }
}

bool AddInHost::Connect(const QString& ProgID) {
    Entry* entry = find(ProgID);
    if (!entry)
        return false;
    // An add-in already connected answers true without a second OnConnection.
    return entry->AddIn->Connect() || connect(*entry, VBIDE::ConnectMode::AfterStartup);
}

bool AddInHost::connect(Entry& entry, VBIDE::ConnectMode mode) {
    QString error;
    entry.Object = vb::com::ClassRegistry::Instance().CreateObject(entry.AddIn->ProgId(), &error);
    // An object that is made but is not an add-in counts as a load failure and is dropped, so
    // Object is never left holding a non-add-in.
    if (entry.Object && !extensibility(entry)) {
        error = QStringLiteral("its object is no add-in");
        entry.Object.reset();
    }
    if (!entry.Object) {
        vb::MsgBox(
            QStringLiteral("The add-in \"%1\" could not be loaded:\n\n%2").arg(entry.AddIn->ProgId(), error),
            vb::vbCritical, Title());
        return false;
    }
    std::vector<vb::Variant> custom;
    const bool connected = guarded(entry, QStringLiteral("OnConnection"), [&] {
        extensibility(entry)->OnConnection(vbe_, mode, entry.AddIn, custom);
    });
    // On a failed OnConnection the object is released and the connect flag stays false, leaving
    // the entry as if never loaded.
    if (!connected) {
        entry.Object.reset();
        return false;
    }
    // Set only here, after OnConnection returned, so Connect() being true implies a held add-in
    // object.
    entry.AddIn->setConnect(true);
    return true;
}

void AddInHost::Disconnect(const QString& ProgID, VBIDE::DisconnectMode RemoveMode) {
    Entry* entry = find(ProgID);
    // Unconnected entries are passed over, which makes DisconnectAll a no-op for them and for a
    // second run.
    if (!entry || !entry->AddIn->Connect())
        return;
    std::vector<vb::Variant> custom;
    guarded(*entry, QStringLiteral("OnDisconnection"),
            [&] { extensibility(*entry)->OnDisconnection(RemoveMode, custom); });
    // Released even when OnDisconnection failed, since guarded has already reported it.
    release(*entry);
}

void AddInHost::release(Entry& entry) {
    entry.AddIn->setConnect(false);
    entry.awaitsStartup = false;
    entry.Object.reset();
}

void AddInHost::AddInsUpdate() {
    for (Entry& entry : entries_) {
        if (!entry.AddIn->Connect())
            continue;
        std::vector<vb::Variant> custom;
        guarded(entry, QStringLiteral("OnAddInsUpdate"),
                [&] { extensibility(entry)->OnAddInsUpdate(custom); });
    }
}

void AddInHost::DisconnectAll() {
    // Called from the window on close and again by the destructor; by the second call nothing is
    // connected, so no add-in is called twice.
    for (Entry& entry : entries_)
        Disconnect(entry.AddIn->ProgId(), VBIDE::DisconnectMode::HostShutdown);
}

} // namespace vbenv
