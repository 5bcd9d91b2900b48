#pragma once
// A tool that follows a drawn path (scissors along a dotted line, a needle along a seam): it moves
// through the points at animSpeed world units per game second, hides the points at even time steps with
// a sound each, fills the line behind it, and runs Oncomplete at the end. An empty path or a speed of 0
// or less ends at once.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/reflect/call.h"
#include "platform/reflect/type.h"
#include "platform/tween/tween.h"

namespace kit::scenes {

using Objects = std::vector<core::Ref<core::Object>>;

class PathAnimControl : public core::Component {
public:
    bool isDefaultStart = false;
    bool isScissor = false;
    int soundId = 0;
    float animSpeed = 2; // world units per game second
    float lineStartFill = 0, lineEndFill = 1;
    core::Ref<core::Object> line; // optional
    Objects poses;
    reflect::Actions Oncomplete;

    static void describe(reflect::Type<PathAnimControl>& t);

    void start() override;
    void StartAnimation();
    void GetTime();
    void AddPathPoint();
    void FillUpdate(float val);
    void OnAnim();
    void DoInvoke();

    float timeTravel = 0; // game seconds per point
    int pathCount = 0;

private:
    tween::TweenId path_;
    float totalSeconds_ = 0;
};

} // namespace kit::scenes
