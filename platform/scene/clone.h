#pragma once
// Copying objects between worlds (template library -> running scene, or within a scene).
#include "platform/core/world.h"

namespace scene {

// Copies source (with children, components and field values) under parent in world, keeping the local
// placement. Copies do not wake here: the caller's batch decides.
core::Object& cloneInto(core::World& world, core::Object& source, core::Object* parent);

// The template library's world (never ticks, never wakes).
core::World& templateLibrary();
core::Object& loadTemplateFile(core::World& library, const std::string& path);

} // namespace scene
