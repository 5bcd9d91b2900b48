#pragma once
// A picture ready for drawing: RGBA pixels kept in memory, turned into a renderer texture the first time
// it is drawn (and again after the renderer is recreated). Shared and immutable once made.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

struct SDL_Texture;

namespace render {

class Texture;
using TextureRef = std::shared_ptr<const Texture>;

class Texture {
public:
    // rgba: RGBA32 (bytes R, G, B, A per pixel), rows top first, `pitch` bytes apart (0 = width * 4).
    // Null when the size is not positive or the span is too short.
    static TextureRef fromPixels(int width, int height, std::span<const std::uint8_t> rgba, int pitch = 0);

    Texture(int width, int height, std::vector<std::uint8_t> rgba);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return width_; }   // pixels
    int height() const { return height_; } // pixels
    // Tightly packed RGBA32, width * 4 bytes a row, top row first. Empty once handed to the renderer
    // when the texture keeps one copy only (keepPixels(false)).
    std::span<const std::uint8_t> rgba() const { return pixels_; }

    // The renderer's texture, created on first use; null without a Display.
    SDL_Texture* native() const;
    // Rasters that can be made again let go of their pixels once the renderer has them, so each is held
    // once. Main thread only, like native().
    void keepPixels(bool keep) const { keepPixels_ = keep; }
    // Neither pixels nor a live renderer texture: it must be made again to be drawn.
    bool lost() const;
    std::size_t bytes() const { return static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4; }

private:
    int width_;
    int height_;
    mutable std::vector<std::uint8_t> pixels_;
    mutable bool keepPixels_ = true;
    mutable SDL_Texture* native_ = nullptr;
    mutable unsigned rendererGeneration_ = 0;
};

} // namespace render
