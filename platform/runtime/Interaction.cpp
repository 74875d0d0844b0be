/*
 * Keeps a registry of object factories by case-folded class name, so registering and creating
 * ignore case, and a null factory removes the class. CreateObject raises CannotCreateObject when
 * the name is unknown or its factory gives no object, and TypeName calls a missing object Nothing.
 */
#include "platform/runtime/Interaction.h"

#include "platform/runtime/StandardErrors.h"
#include "platform/runtime/VBError.h"

#include <QHash>

namespace vb {

namespace {
QHash<QString, ObjectFactory>& creatable() {
    static QHash<QString, ObjectFactory> classes;
    return classes;
}
} // namespace

void RegisterCreatable(const QString& Class, ObjectFactory factory) {
    if (factory)
        creatable().insert(Class.toCaseFolded(), std::move(factory));
    else
        creatable().remove(Class.toCaseFolded());
}

std::shared_ptr<Object> CreateObject(const QString& Class) {
    const auto found = creatable().constFind(Class.toCaseFolded());
    std::shared_ptr<Object> object = found != creatable().constEnd() ? (*found)() : nullptr;
    if (!object)
        RaiseStandardError(StandardError::CannotCreateObject, DefaultErrorSource());
    return object;
}

QString TypeName(const std::shared_ptr<Object>& object) {
    return object ? object->TypeName() : QStringLiteral("Nothing");
}

} // namespace vb
