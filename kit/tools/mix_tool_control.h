#pragma once
// A drag tool for the kitchen: dropped on its target, its animation objects play for fadeTime while the
// ingredients (animFadeObjs) fade, shrink or empty their fill and the results (fadeObjs) fade or grow in;
// then the tool hides or shows its final picture and OnComplete runs. Built on the drag tools' core.
//
// Units: as drag_tool.h; at most the first five ingredients empty their fill (AnimFillUpdate0..4).
#include "kit/tools/drag_tool.h"

namespace kit::tools {

class MixToolControl : public AnimDragTool {
public:
    Objects fadeObjs;
    Objects animFadeObjs;
    bool isScaleFadeForFadeObj = false;
    bool isScaleFadeForAnimObj = false;
    bool isFillFadeForAnimObj = false;

    static constexpr int kFills = 5;

    static void describe(reflect::Type<MixToolControl>& t);
    void start() override;
    void AnimFillUpdate(int k, float val);
    void FadeFillUpdate(int k, float val);
    void AnimFillUpdate0(float v) { AnimFillUpdate(0, v); }
    void AnimFillUpdate1(float v) { AnimFillUpdate(1, v); }
    void AnimFillUpdate2(float v) { AnimFillUpdate(2, v); }
    void AnimFillUpdate3(float v) { AnimFillUpdate(3, v); }
    void AnimFillUpdate4(float v) { AnimFillUpdate(4, v); }
    void FadeFillUpdate0(float v) { FadeFillUpdate(0, v); }
    void FadeFillUpdate1(float v) { FadeFillUpdate(1, v); }
    void FadeFillUpdate2(float v) { FadeFillUpdate(2, v); }
    void FadeFillUpdate3(float v) { FadeFillUpdate(3, v); }
    void FadeFillUpdate4(float v) { FadeFillUpdate(4, v); }

protected:
    bool popsOnShow() const override { return defaultStart && !startPos; }
    void hitSound() override;
    void onMixHit() override;
};

} // namespace kit::tools
