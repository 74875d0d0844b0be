#pragma once
// What the tests see of the fixture add-in besides its IDTExtensibility: the calls it received and its
// window, which can be told to refuse closing.
#include <QStringList>

class QWidget;

#define VX_FIXTURE_ADDIN_PROGID "Fixture.AddIn"
#define VX_FIXTURE_ADDIN_CLSID "{8D2E4F60-1A2B-4C3D-9E8F-7A6B5C4D3E21}"
#define VX_FIXTURE_ADDIN_CAPTION "&Fixture Add-In"
#define VX_FIXTURE_THROWING_PROGID "Fixture.Throwing"
#define VX_FIXTURE_THROWING_CLSID "{8D2E4F60-1A2B-4C3D-9E8F-7A6B5C4D3E22}"
#define VX_FIXTURE_THROWING_TEXT "the fixture cannot connect"

class FixtureProbe {
public:
    virtual ~FixtureProbe() = default;
    // "OnConnection <mode>", "OnStartupComplete[, window up]", "Click", "OnAddInsUpdate",
    // "OnDisconnection <mode>"
    virtual QStringList Calls() const = 0;
    virtual QWidget* Window() const = 0;
    virtual void setRefuseClose(bool refuse) = 0;
};
