/*
 * Turns a change of the enabled flag into the lifecycle calls that the World makes for it; the
 * accessors read through object_, so they need an attached component.
 */
#include "platform/core/component.h"

#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/reflect/type.h"

namespace core {

Component::~Component() = default;

Transform& Component::transform() const { return object_->transform(); }

const std::string& Component::name() const { return object_->name(); }

void Component::setEnabled(bool enabled)
{
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    // The new flag is kept even when no hook may run now.
    if (destroying_ || !object_->activeInHierarchy() || object_->world().batchDepth_ > 0)
        return;
    if (enabled) {
        if (!awoken_)
            object_->world().wake(*this);
        else
            object_->world().enable(*this);
    } else if (live_) {
        // Only a live component is disabled, so onDisable() follows an earlier onEnable().
        object_->world().disable(*this);
    }
}

bool Component::isActiveAndEnabled() const { return live_; }

std::string Component::typeName() const { return type_ ? type_->name : std::string("Component"); }

} // namespace core
