#pragma once
// A UI text: SDL_ttf lines in Comic Neue, placed in the layout rectangle by its alignment and wrapped to
// its width. The picture is rasterised at the screen's pixel size, so it is sharp at any window size.
#include <string>

#include "platform/ui/graphic.h"

namespace ui {

// Where the text sits in its box.
enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8
};

class Text : public Graphic {
public:
    float fontSize = 32; // canvas units (the line height is about this)
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = false;
    bool wrap = true; // wrap at the box's width

    static void describe(reflect::Type<Text>& t);

    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }

    void populateMesh(GraphicMesh& mesh) override;

private:
    std::string text_;
};

} // namespace ui
