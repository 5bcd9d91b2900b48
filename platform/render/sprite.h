#pragma once
// Sprites: pictures with a size in world units and a pivot. Loaded by name from assets/sprites/
// (<name>.svg, .png or .jpg) or made at run time from decoded pixels.
//
//   render::SpriteRef wheel = render::sprites().get("wheel_07");   // null (and a log line) when missing
//   core::Vec2 size = wheel->size();                                // world units at 100 pixels per unit
//   auto photo = render::Sprite::fromPixels("photo", w, h, picture.pixels(), picture.pitch());
//
// An SVG sprite is rasterised again at the size it is drawn on screen (in steps), so it stays sharp at any
// window size; its base pixels (the SVG's own width x height) are what size() and the outline tracers use.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/reflect/field_codec.h"
#include "platform/render/texture.h"

namespace render {

class Sprite;
using SpriteRef = std::shared_ptr<const Sprite>;

inline constexpr float kDefaultPixelsPerUnit = 100;

// A rectangle of pixels, y down from the top-left corner of a picture.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
};

// World-unit rectangle relative to the sprite's pivot (y up).
struct Bounds {
    core::Vec2 min, max;
    core::Vec2 size() const { return max - min; }
    core::Vec2 center() const { return (min + max) * 0.5f; }
};

class Sprite : public std::enable_shared_from_this<Sprite> {
public:
    // A sprite from RGBA32 pixels (bytes R, G, B, A; rows top first, `pitch` bytes apart, 0 = width * 4),
    // optionally only the `region` of them. Pivot (0..1, y up: {0, 0} is the bottom-left corner).
    // Null when the size or region is empty or outside the pixels.
    static SpriteRef fromPixels(std::string name, int width, int height, std::span<const std::uint8_t> rgba,
                                int pitch = 0, float pixelsPerUnit = kDefaultPixelsPerUnit,
                                core::Vec2 pivot = {0.5f, 0.5f}, PixelRect region = {});

    const std::string& name() const { return name_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    core::Vec2 pivot() const { return pivot_; }
    // World units: base pixels / pixels per unit.
    core::Vec2 size() const;
    Bounds bounds() const;
    bool isVector() const { return !svg_.empty(); }

    // Base-size pixels for outline tracing: RGBA32, width * 4 bytes a row, top row first. Kept until the
    // library releases the sprite's pixels.
    int pixelWidth() const { return width_; }
    int pixelHeight() const { return height_; }
    std::span<const std::uint8_t> rgba() const { return pixels()->rgba(); }
    std::uint8_t alphaAt(int x, int y) const; // 0 outside the picture

    // The picture to draw when the sprite covers about `screenPixelsWide` pixels across. Vector sprites
    // are rasterised per size step (a factor of sqrt(2), never larger than the screen needs); while the
    // step asked for is being made in the background, the nearest one made is drawn. Only a sprite with
    // no raster at all is rasterised (or read from the raster cache) on the spot. Pictures return their
    // base texture. Null for a plain-colour vector sprite: it is drawn as a rectangle of plainColor().
    // The reference stays valid until the library next releases or evicts rasters (between frames).
    const TextureRef& textureFor(float screenPixelsWide) const;
    const TextureRef& baseTexture() const { return textureFor(static_cast<float>(width_)); }
    // Asks for the raster of that many pixels across to be made in the background (scene loads).
    void prepare(float screenPixelsWide) const;
    // Puts the raster of that many pixels across into the raster cache on disk, unless it is there;
    // keeps nothing in memory. Any thread.
    void warmCache(float screenPixelsWide) const;
    // A vector sprite that is one rectangle of one colour over its whole picture (a cover).
    const core::Color* plainColor() const { return plain_ ? &plainColor_ : nullptr; }

    // Internal: use fromPixels() or sprites().get(). A vector sprite may come without its base picture
    // (base null, width and height from the SVG's header): it is rasterised when first needed, so loading
    // a scene costs no rasterising of sprites that are never drawn.
    Sprite(std::string name, TextureRef base, std::string svg, float pixelsPerUnit, core::Vec2 pivot, int width = 0,
           int height = 0);
    ~Sprite();

    // Internal (the sprite library, between scenes): drops a vector sprite's rasters and base pixels; they
    // are made again when next drawn or read. Pictures keep theirs: they have nothing to remake them from.
    void releasePixels() const;
    // Internal (the library's budget): drops rasters not drawn since frame `before`; returns bytes freed.
    std::size_t evictRasters(unsigned before) const;
    // The library's use mark at the last draw or pixel read.
    unsigned lastUse() const;
    // Internal (the library, between frames): drops a first frame's stand-in once a raster of the size
    // asked for is there.
    void dropStandIn() const;

private:
    static constexpr int kMinStep = -6, kMaxStep = 6;
    struct Raster {
        TextureRef texture;
        bool pending = false; // asked for, being made
        bool claimed = false; // a thread is making it
        bool standIn = false; // a small raster drawn on the first frame until the one asked for is made
        unsigned drawnFrame = 0;
    };
    // A quarter of the size (a sixteenth of the pixels to make): a first start's first frame is drawn from
    // it, while the full raster is made on a worker.
    static constexpr int kStandInSteps = 4;
    const TextureRef& pixels() const;
    int stepFor(float screenPixelsWide) const;
    void rasterSize(int step, int& width, int& height) const;
    // Makes the raster of `step` (cache, else rasteriser) and publishes it; the caller claimed it. A
    // stand-in is not stored in the cache on disk.
    void make(int step, bool standIn = false) const;
    // On the first frame of a first start: the stand-in for `wanted` (locked), or null to make it in full.
    const TextureRef* standInFor(int step, std::unique_lock<std::mutex>& lock) const;
    void request(int step) const; // rastersMutex_ held
    static void forgetStandIn(Raster& r);

    std::string name_;
    mutable TextureRef base_;    // pictures
    int width_ = 0, height_ = 0; // base pixels
    std::string svg_;            // the source text of a vector sprite
    float pixelsPerUnit_;
    core::Vec2 pivot_;
    bool plain_ = false;
    core::Color plainColor_;
    mutable Raster rasters_[kMaxStep - kMinStep + 1]; // fixed: references handed out stay put
    mutable TextureRef pixels_;                       // base pixels for reading
    mutable unsigned lastUse_ = 0;
    mutable std::mutex rastersMutex_;
    mutable std::condition_variable rasterMade_;
};

// The loaded sprites by name. Names are file stems under the sprites folder; a name with '/' or ".."
// is refused.
class SpriteLibrary {
public:
    // Loads once and keeps; null and one log line when there is no such sprite.
    SpriteRef get(std::string_view name);
    bool exists(std::string_view name) const;
    // Default: <assets>/sprites (scene::assetRoot()).
    void setFolder(std::string folder);
    const std::string& folder() const;
    void clear();

    // Between scenes, so that memory does not grow with every scene visited. sceneChanged() when a scene
    // has loaded; releaseUnused() once its first frame is drawn: sprites nothing holds any more are
    // forgotten, and sprites still held (by a template, a surviving object, or an object of the new
    // scene that was not drawn yet) keep their Sprite but drop their pixels until drawn again.
    void sceneChanged();
    void releaseUnused();
    // Bytes of rasters kept (all sprites); past it, the rasters drawn longest ago are dropped between
    // frames. Default 24 MB.
    void setRasterBudget(std::size_t bytes);
    std::size_t rasterBytes() const;
    // With a raster cache on disk: fills it in the background with the art of these scenes (in this
    // order) and of every template, at the size the screen draws them, so that entering a scene later
    // reads its rasters instead of making them. Once per process.
    void warmCache(const std::vector<std::string>& scenes);
    // The scene about to be entered (named while a splash or a button's delay runs): loads the sprites
    // its file and its templates name and makes on the workers the rasters of those it shows at its
    // start (not those of its inactive objects), so its first frame finds them made. Held until the next
    // scene has loaded; a later call replaces an earlier one.
    void prefetch(const std::string& scene);

private:
    struct Prefetch;
    std::shared_ptr<Prefetch> prefetch_;
    std::string folder_;
    std::vector<std::pair<std::string, SpriteRef>> loaded_; // sorted by name
    std::vector<std::string> missing_;                      // logged once each
};

SpriteLibrary& sprites();

// No raster is larger than this on either side (64 MB of pixels at most); larger sprites are drawn from a
// raster of this size, stretched.
inline constexpr int kMaxRasterSide = 4096;
// SVG text longer than this is refused before it is parsed.
inline constexpr std::size_t kMaxSvgBytes = 4u << 20;
// An SVG that declares no pixel size is drawn this large on its longer side.
inline constexpr int kUnsizedSvgSide = 1024;

// Rasterises SVG text to RGBA pixels at the given size, shrunk to fit kMaxRasterSide. A side of 0 follows
// the picture's shape; both 0 is the size the SVG declares, or kUnsizedSvgSide on the longer side when it
// declares none. A picture that would keep the rasteriser busy too long (svg_work.h) is drawn from fewer
// rows, or refused when over its limits. Null on failure, when the program is stopping, or when
// rasterising takes longer than the time limit (logged: the work goes on in the background and its
// result is dropped).
TextureRef rasteriseSvg(std::string_view svg, int width = 0, int height = 0);
// SVG rasterisations run so far in this process (tests of the raster cache).
unsigned svgRasterisations();
// The processor time the last finished rasterisation took, and the most pixels one has made (tests).
double lastSvgRasterCpuSeconds();
std::uint64_t largestSvgRasterPixels();
// Seconds one rasterisation may take (default 10); tests set less.
void setSvgTimeLimit(double seconds);
// Shrinks a raster size, keeping its shape, to fit kMaxRasterSide.
void fitRaster(int& width, int& height);
// The pixel size an SVG declares on its root element (width="..." height="..." in pixels); false when it
// gives none that can be read without rasterising.
bool svgPixelSize(std::string_view svg, int& width, int& height);

} // namespace render

// Scene files name a sprite by its file stem: "sprite": "wheel_07", or null for none.
template <>
struct reflect::FieldCodec<render::SpriteRef> {
    static constexpr const char* kind = "a sprite name (a file stem under assets/sprites/) or null";
    static void read(render::SpriteRef& sprite, const Json& j, FieldContext& ctx);
    static void remap(render::SpriteRef&, const RemapTable&) {}
};
