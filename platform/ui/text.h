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
    // Shrinks the text (one line per '\n', no wrapping) until it fits the box, so a longer translation
    // stays inside the ribbon or sign the English word was made for; never grows past fontSize.
    bool bestFit = false;
    // Lettering like the art's: a dark rim of this width and a drop shadow this far below (canvas units at
    // fontSize, shrinking with the text), both in outlineColor; 0 for none.
    float outline = 0;
    float shadow = 0;
    core::Color outlineColor{0.169f, 0.129f, 0.275f, 1}; // the art's ink

    static void describe(reflect::Type<Text>& t);

    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }

    void populateMesh(GraphicMesh& mesh) override;

private:
    std::string text_;
    // The last best fit, so a text that keeps its words, size and box is not measured again each frame.
    struct Fit {
        std::string text;
        int fromSize = 0, style = 0, width = 0, height = 0, size = 0;
    } fit_;
};

} // namespace ui
