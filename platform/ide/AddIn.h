/*
 * Keeps a loaded add-in's record (two texts fixed at construction and a connected flag) and
 * declares the four calls by which the environment hands an add-in its VBE, its record and a
 * vector of custom values.
 */
#pragma once
// What an add-in offers the environment (IDTExtensibility) and the object by which the environment
// knows a loaded add-in.
#include "platform/ide/Enums.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Variant.h"

#include <QString>
#include <memory>
#include <vector>

namespace VBIDE {

class VBE;

class AddIn : public vb::Object {
public:
    AddIn(QString progId, QString description)
        : progId_(std::move(progId)), description_(std::move(description)) {}
    QString TypeName() const override { return QStringLiteral("AddIn"); }

    QString ProgId() const { return progId_; }
    QString Description() const { return description_; }
    // Connect only reports the stored flag and setConnect only stores it; neither calls
    // OnConnection or OnDisconnection.
    bool Connect() const { return connected_; }
    void setConnect(bool Connect) { connected_ = Connect; }

private:
    QString progId_;
    QString description_;
    bool connected_ = false;
};

class IDTExtensibility {
public:
    virtual ~IDTExtensibility() = default;
    virtual void OnConnection(std::shared_ptr<VBE> VBInst, VBIDE::ConnectMode ConnectMode,
                              std::shared_ptr<AddIn> AddInInst, std::vector<vb::Variant>& custom) = 0;
    virtual void OnDisconnection(VBIDE::DisconnectMode RemoveMode, std::vector<vb::Variant>& custom) = 0;
    virtual void OnStartupComplete(std::vector<vb::Variant>& custom) = 0;
    virtual void OnAddInsUpdate(std::vector<vb::Variant>& custom) = 0;
};

} // namespace VBIDE
