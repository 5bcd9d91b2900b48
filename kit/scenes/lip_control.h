#pragma once
// A character's moving mouth: while a line is spoken its image loops frames 0, 1, 2, 1, 0 (0.1, 0.1,
// 0.2, 0.1, 0.05 game seconds); at rest it shows frame 0. Up to five variants with their frames and marks.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/reflect/type.h"
#include "platform/render/sprite.h"
#include "platform/routine/routine.h"

namespace ui {
class Image;
}

namespace kit::scenes {

using Objects = std::vector<core::Ref<core::Object>>;

class LipControl : public core::Component {
public:
    bool isScriptControl = true;
    int myId = 0;
    Objects myPos; // optional
    std::vector<render::SpriteRef> sprs0, sprs1, sprs2, sprs3, sprs4;

    static void describe(reflect::Type<LipControl>& t);

    void start() override;
    void InitLipSetup();
    void SetSprite(int n);
    void SetPosition(int n);
    void StartAnim();
    void StopAnimation();

    const std::vector<render::SpriteRef>* curSprs = nullptr;
    bool talking() const { return talking_; }

private:
    routine::Routine Talk();
    void frame(int n);
    ui::Image* image_ = nullptr;
    bool talking_ = false;
};

} // namespace kit::scenes
