#pragma once
// A face part's variants (the eyes, the mouth): up to five frame lists, sprs0 ... sprs4, and per variant a
// mark that the part takes its place and size from.
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/object.h"
#include "platform/render/sprite.h"
#include "services/common/extension_methods.h"

namespace kit::scenes {

// Variant n's frames; null past the five.
template <class Part>
const std::vector<render::SpriteRef>* variantFrames(const Part& part, int n)
{
    switch (n) {
    case 0: return &part.sprs0;
    case 1: return &part.sprs1;
    case 2: return &part.sprs2;
    case 3: return &part.sprs3;
    case 4: return &part.sprs4;
    default: return nullptr;
    }
}

// Moves the part onto marks[n] (position and scale); false, and nothing moves, where there is no such mark.
inline bool moveToVariantMark(core::Object& part, const std::vector<core::Ref<core::Object>>& marks, int n)
{
    const auto i = static_cast<std::size_t>(n);
    if (marks.empty() || n < 0 || i >= marks.size() || !marks[i])
        return false;
    services::common::ExtensionMethods::SetPosition(part, *marks[i]);
    services::common::ExtensionMethods::SetScale(part, *marks[i]);
    return true;
}

} // namespace kit::scenes
