// An add-in under the add-in's registered name, Vexlane.Connect, for the end-to-end test while the
// build makes no add-in library: it connects and disconnects and does nothing else.
#include "platform/com/Server.h"
#include "platform/ide/AddIn.h"

namespace {

class FixtureConnect : public vb::Object, public VBIDE::IDTExtensibility {
public:
    QString TypeName() const override { return QStringLiteral("Connect"); }
    void OnConnection(std::shared_ptr<VBIDE::VBE>, VBIDE::ConnectMode, std::shared_ptr<VBIDE::AddIn>,
                      std::vector<vb::Variant>&) override {}
    void OnDisconnection(VBIDE::DisconnectMode, std::vector<vb::Variant>&) override {}
    void OnStartupComplete(std::vector<vb::Variant>&) override {}
    void OnAddInsUpdate(std::vector<vb::Variant>&) override {}
};

vb::com::Server server({
    {QStringLiteral("Vexlane.Connect"), QStringLiteral("{5B3C9A70-2D41-4E8F-9A61-0C7E2B4D8F13}"),
     QStringLiteral("Vexlane fixture add-in"), [] { return std::make_shared<FixtureConnect>(); }},
});

} // namespace

VX_COM_SERVER_EXPORTS(server)
