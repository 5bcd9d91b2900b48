#include "platform/render/frame.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/render/display.h"
#include "platform/render/internal.h"

namespace render {
namespace {
DrawList g_list;
FrameStats g_stats;

SDL_Color toSdl(core::Color c)
{
    auto byte = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// Consecutive items with the same texture go to SDL in one SDL_RenderGeometry call.
class Batcher {
public:
    Batcher(SDL_Renderer* renderer, FrameStats& stats) : renderer_(renderer), stats_(stats) {}
    ~Batcher() { flush(); }

    void use(SDL_Texture* texture)
    {
        if (texture != texture_)
            flush();
        texture_ = texture;
    }
    int base() const { return static_cast<int>(vertices_.size()); }
    // Positions snap to 1/64 pixel: an edge that lies on a pixel boundary but carries rounding noise from the
    // world-to-screen transform (79.99998 at one corner, 80.00002 at the other) would otherwise be cut a
    // pixel apart along its length (SDL's rasteriser drops the fraction), a one-pixel step halfway.
    void vertex(core::Vec2 p, SDL_Color c, float u, float v)
    {
        auto snap = [](float x) { return std::round(x * 64.0f) / 64.0f; };
        vertices_.push_back({{snap(p.x), snap(p.y)}, c, {u, v}});
    }
    void index(int i) { indices_.push_back(i); }

    void flush()
    {
        if (indices_.empty()) {
            vertices_.clear();
            return;
        }
        if (renderer_) {
            SDL_RenderGeometry(renderer_, texture_, vertices_.data(), static_cast<int>(vertices_.size()),
                               indices_.data(), static_cast<int>(indices_.size()));
            ++stats_.drawCalls;
        }
        stats_.triangles += static_cast<int>(indices_.size() / 3);
        vertices_.clear();
        indices_.clear();
    }

private:
    SDL_Renderer* renderer_;
    FrameStats& stats_;
    SDL_Texture* texture_ = nullptr;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

// Keeps of a blit only the texels that can land on the target, with the same mapping of texels to
// target pixels: the source is cut at whole texels (one spare on each side, so the filtering at the
// target's edge still sees its neighbours) and the destination, turned as before, moved to match. False
// when nothing lands on the target.
bool clipBlit(SDL_FRect& dst, SDL_Rect& src, double angleDegrees, int flip, core::Vec2 target)
{
    const float kx = dst.w / static_cast<float>(src.w), ky = dst.h / static_cast<float>(src.h); // pixels per texel
    const float turn = static_cast<float>(angleDegrees * 3.14159265358979323846 / 180.0);
    const float c = std::cos(turn), s = std::sin(turn);
    const core::Vec2 centre{dst.x + dst.w * 0.5f, dst.y + dst.h * 0.5f};
    const bool flipX = flip & SDL_FLIP_HORIZONTAL, flipY = flip & SDL_FLIP_VERTICAL;
    // The target's corners in texels of the source rectangle (its turn undone, then its flip).
    float u0 = INFINITY, u1 = -INFINITY, v0 = INFINITY, v1 = -INFINITY;
    for (const core::Vec2 corner : {core::Vec2{0, 0}, {target.x, 0}, {0, target.y}, target}) {
        const core::Vec2 d = corner - centre;
        const float x = (c * d.x + s * d.y + dst.w * 0.5f) / kx, y = (-s * d.x + c * d.y + dst.h * 0.5f) / ky;
        const float u = flipX ? static_cast<float>(src.w) - x : x, v = flipY ? static_cast<float>(src.h) - y : y;
        u0 = std::min(u0, u), u1 = std::max(u1, u), v0 = std::min(v0, v), v1 = std::max(v1, v);
    }
    const int left = std::max(0, static_cast<int>(std::floor(u0)) - 1);
    const int right = std::min(src.w, static_cast<int>(std::ceil(u1)) + 1);
    const int top = std::max(0, static_cast<int>(std::floor(v0)) - 1);
    const int bottom = std::min(src.h, static_cast<int>(std::ceil(v1)) + 1);
    if (right <= left || bottom <= top)
        return false;
    if (left == 0 && top == 0 && right == src.w && bottom == src.h)
        return true; // all of it may show
    // The kept part's centre, from the whole rectangle's centre, before the turn.
    const float w = static_cast<float>(right - left) * kx, h = static_cast<float>(bottom - top) * ky;
    const float x0 = static_cast<float>(flipX ? src.w - right : left) * kx;
    const float y0 = static_cast<float>(flipY ? src.h - bottom : top) * ky;
    const core::Vec2 o{x0 + w * 0.5f - dst.w * 0.5f, y0 + h * 0.5f - dst.h * 0.5f};
    const core::Vec2 at{centre.x + c * o.x - s * o.y, centre.y + s * o.x + c * o.y};
    dst = {at.x - w * 0.5f, at.y - h * 0.5f, w, h};
    src = {src.x + left, src.y + top, right - left, bottom - top};
    return true;
}

// SDL 2.26's software renderer tears large textured triangle pairs (a seam along the diagonal) and can
// crash on big rotated ones, so there every rectangular quad goes through the blitter (rotated by
// SDL_RenderCopyEx); meshes keep using geometry.
bool blitRectangle(SDL_Renderer* renderer, SDL_Texture* texture, const core::Vec2 (&p)[4], float u0, float u1, float v0,
                   float v1, SDL_Color c, core::Vec2 target)
{
    // Corners: 0 bottom-left, 1 bottom-right, 2 top-right, 3 top-left of the picture, in screen pixels.
    const core::Vec2 e = p[1] - p[0], f = p[3] - p[0];
    const float w = e.length(), h = f.length();
    if (w < 1e-3f || h < 1e-3f)
        return true; // nothing to draw
    const core::Vec2 opposite = p[1] + f - p[2];
    if (std::abs(e.x * f.x + e.y * f.y) > 0.01f * w * h || opposite.length() > 0.5f)
        return false; // sheared: not a rectangle
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    // Screen y points down: an upright picture has its up edge f pointing up, so e x f < 0; a positive
    // cross product is a mirrored picture, drawn flipped top to bottom.
    const bool mirrored = e.x * f.y - e.y * f.x > 0;
    int flip = SDL_FLIP_NONE;
    if (u1 < u0)
        flip |= SDL_FLIP_HORIZONTAL;
    if (mirrored != (v1 < v0))
        flip |= SDL_FLIP_VERTICAL;
    const double angle = std::atan2(e.y, e.x) * 180.0 / 3.14159265358979323846;
    const core::Vec2 centre = (p[0] + p[2]) * 0.5f;
    SDL_FRect dst{centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
    const float su = std::min(u0, u1) * static_cast<float>(tw), sv = std::min(v0, v1) * static_cast<float>(th);
    SDL_Rect src{static_cast<int>(std::lround(su)), static_cast<int>(std::lround(sv)),
                 static_cast<int>(std::lround(std::abs(u1 - u0) * static_cast<float>(tw))),
                 static_cast<int>(std::lround(std::abs(v1 - v0) * static_cast<float>(th)))};
    if (src.w <= 0 || src.h <= 0)
        return true;
    // Only what lands on the target: SDL's software blitter first scales (and turns) the whole picture
    // into temporary surfaces of its drawn size (a 2560-pixel background under a zoomed, tilted camera:
    // 26 MB and most of the frame's time, for a quarter of it seen).
    if (!clipBlit(dst, src, angle, flip, target))
        return true;
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    SDL_RenderCopyExF(renderer, texture, &src, &dst, std::abs(angle) < 1e-4 ? 0.0 : angle, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    return true;
}

bool isSoftware(SDL_Renderer* renderer)
{
    SDL_RendererInfo info{};
    return renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

// A mesh made of boxes, six vertices each (bottom-left, bottom-right, top-right, bottom-left, top-right,
// top-left, as UI images are), blitted box by box; false (nothing drawn) when any box is not such a box.
bool blitBoxes(SDL_Renderer* renderer, SDL_Texture* texture, const Vertex* v, std::uint32_t count, const View& view,
               bool world, Batcher& batch)
{
    for (std::uint32_t i = 0; i < count; i += 6)
        if (!(v[i].position == v[i + 3].position && v[i + 2].position == v[i + 4].position &&
              v[i].color == v[i + 2].color))
            return false;
    batch.flush(); // keep the drawing order
    for (std::uint32_t i = 0; i < count; i += 6) {
        const Vertex &bl = v[i], &br = v[i + 1], &tr = v[i + 2], &tl = v[i + 5];
        auto screen = [&](const Vertex& x) { return world ? view.toScreen(x.position) : x.position; };
        const core::Vec2 p[4] = {screen(bl), screen(br), screen(tr), screen(tl)};
        if (!blitRectangle(renderer, texture, p, bl.uv.x, tr.uv.x, tr.uv.y, bl.uv.y, toSdl(bl.color),
                           {view.width, view.height})) {
            // A rotated box: this one through geometry, in its place in the order.
            batch.use(texture);
            const int b = batch.base();
            for (const Vertex* x : {&bl, &br, &tr, &tl})
                batch.vertex(screen(*x), toSdl(x->color), x->uv.x, x->uv.y);
            for (int k : {3, 0, 1, 3, 1, 2})
                batch.index(b + k);
            batch.flush();
        }
    }
    return true;
}

bool outside(core::Vec2 min, core::Vec2 max, core::Vec2 viewMin, core::Vec2 viewMax)
{
    return max.x < viewMin.x || min.x > viewMax.x || max.y < viewMin.y || min.y > viewMax.y;
}

void submit(const DrawList& list, const View& view, SDL_Renderer* renderer)
{
    const core::Vec2 half = view.worldHalfExtents();
    const core::Vec2 viewMin = view.center - half, viewMax = view.center + half;
    const core::Vec2 screenMin{0, 0}, screenMax{view.width, view.height};
    Batcher batch(renderer, g_stats);
    const bool software = isSoftware(renderer);
    for (const DrawList::Item& item : list.items()) {
        if (!item.isMesh) {
            const Quad& q = list.quads()[item.index];
            const bool world = q.space == Space::World;
            core::Vec2 min = q.corners[0], max = q.corners[0];
            for (const core::Vec2& c : q.corners) {
                min = {std::min(min.x, c.x), std::min(min.y, c.y)};
                max = {std::max(max.x, c.x), std::max(max.y, c.y)};
            }
            if (world ? outside(min, max, viewMin, viewMax) : outside(min, max, screenMin, screenMax)) {
                ++g_stats.culled;
                continue;
            }
            core::Vec2 p[4];
            for (int i = 0; i < 4; ++i)
                p[i] = world ? view.toScreen(q.corners[i]) : q.corners[i];
            const TextureRef* texture = &q.texture;
            core::Color colour = q.color;
            if (q.sprite) {
                texture = &q.sprite->textureFor((p[1] - p[0]).length());
                if (const core::Color* plain = q.sprite->plainColor()) // a cover: a filled rectangle
                    colour = {colour.r * plain->r, colour.g * plain->g, colour.b * plain->b, colour.a * plain->a};
            }
            SDL_Texture* native = *texture ? (*texture)->native() : nullptr;
            if (*texture && !native && renderer)
                continue; // the texture could not be made (logged)
            float u0 = q.uv.u0, u1 = q.uv.u1, v0 = q.uv.v0, v1 = q.uv.v1;
            if (q.flipX)
                std::swap(u0, u1);
            if (q.flipY)
                std::swap(v0, v1);
            const SDL_Color c = toSdl(colour);
            if (software && native) {
                batch.flush(); // keep the drawing order
                if (blitRectangle(renderer, native, p, u0, u1, v0, v1, c, screenMax)) {
                    ++g_stats.drawCalls;
                    continue;
                }
            }
            batch.use(native);
            const int b = batch.base();
            batch.vertex(p[0], c, u0, v1); // bottom-left of the picture
            batch.vertex(p[1], c, u1, v1);
            batch.vertex(p[2], c, u1, v0);
            batch.vertex(p[3], c, u0, v0);
            // Top-left, bottom-left, bottom-right, then top-left, bottom-right, top-right: SDL 2.26's software
            // renderer turns quad-shaped triangle pairs into blits and gets other orders wrong (a torn
            // diagonal, or a crash).
            for (int i : {3, 0, 1, 3, 1, 2})
                batch.index(b + i);
        } else {
            const DrawList::MeshItem& m = list.meshes()[item.index];
            const bool world = m.space == Space::World;
            if (world ? outside(m.min, m.max, viewMin, viewMax) : outside(m.min, m.max, screenMin, screenMax)) {
                ++g_stats.culled;
                continue;
            }
            const TextureRef* texture = &m.texture;
            if (m.sprite) {
                const core::Vec2 size = world ? (m.max - m.min) * view.pixelsPerUnit : m.max - m.min;
                texture = &m.sprite->textureFor(size.x);
            }
            SDL_Texture* native = *texture ? (*texture)->native() : nullptr;
            if (*texture && !native && renderer)
                continue;
            if (software && native && m.indexCount == 0 && m.vertexCount % 6 == 0 &&
                blitBoxes(renderer, native, list.vertices().data() + m.firstVertex, m.vertexCount, view, world,
                          batch)) {
                continue;
            }
            batch.use(native);
            const int b = batch.base();
            for (std::uint32_t i = 0; i < m.vertexCount; ++i) {
                const Vertex& v = list.vertices()[m.firstVertex + i];
                batch.vertex(world ? view.toScreen(v.position) : v.position, toSdl(v.color), v.uv.x, v.uv.y);
            }
            if (m.indexCount == 0) {
                for (std::uint32_t i = 0; i + 2 < m.vertexCount; i += 3)
                    for (std::uint32_t k = 0; k < 3; ++k)
                        batch.index(b + static_cast<int>(i + k));
            } else {
                for (std::uint32_t i = 0; i + 2 < m.indexCount; i += 3) {
                    bool valid = true;
                    for (std::uint32_t k = 0; k < 3; ++k) {
                        const int index = list.indices()[m.firstIndex + i + k];
                        valid = valid && index >= 0 && static_cast<std::uint32_t>(index) < m.vertexCount;
                    }
                    if (!valid)
                        continue; // a bad index must not reach into another item's vertices
                    for (std::uint32_t k = 0; k < 3; ++k)
                        batch.index(b + list.indices()[m.firstIndex + i + k]);
                }
            }
        }
    }
}
} // namespace

void renderFrame(bool present)
{
    detail::nextDrawFrame();
    g_stats = {};
    g_list.clear();
    collectDrawables(g_list);
    g_list.sort();
    g_stats.items = static_cast<int>(g_list.size());
    Display* d = display();
    SDL_Renderer* renderer = d ? d->renderer() : nullptr;
    if (d)
        d->refreshSize();
    const Camera* camera = Camera::main();
    if (renderer) {
        const SDL_Color bg = toSdl(camera ? camera->backgroundColor : core::Color{0, 0, 0, 1});
        SDL_SetRenderDrawColor(renderer, bg.r, bg.g, bg.b, 255);
        SDL_RenderClear(renderer);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND); // untextured covers fade too
    }
    submit(g_list, View::of(camera), renderer);
    if (renderer && present)
        SDL_RenderPresent(renderer);
}

const FrameStats& lastFrameStats() { return g_stats; }
const DrawList& lastDrawList() { return g_list; }
void detail::forgetLastDrawList() { g_list.clear(); }

Rgba Capture::pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width || y >= height)
        return {};
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
}

Capture captureFrame()
{
    Capture capture;
    Display* d = display();
    if (!d)
        return capture;
    renderFrame(false);
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(d->renderer(), &w, &h) != 0 || w <= 0 || h <= 0)
        return capture;
    capture.pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    if (SDL_RenderReadPixels(d->renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, capture.pixels.data(), w * 4) != 0) {
        core::log("frame could not be read back: ", SDL_GetError());
        capture.pixels.clear();
        return capture;
    }
    capture.width = w;
    capture.height = h;
    return capture;
}

bool screenshot(const std::string& path)
{
    Capture capture = captureFrame();
    if (!capture) {
        core::log("screenshot ", path, ": nothing to capture (no display)");
        return false;
    }
    std::error_code ec;
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty())
        std::filesystem::create_directories(parent, ec);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(capture.pixels.data(), capture.width, capture.height, 32,
                                                              capture.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        core::log("screenshot ", path, ": ", SDL_GetError());
        return false;
    }
    const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok)
        core::log("screenshot ", path, " could not be written: ", IMG_GetError());
    SDL_FreeSurface(surface);
    return ok;
}

} // namespace render
