// StagePictures: a small painter of anti-aliased shapes (signed distances walked along each row,
// so flat insides and empty outsides cost little) and the four pictures drawn with it. Pictures
// are laid out on a 240 × 240 grid, y down, and scaled to the size asked for.
#include "content/scene/stage_pictures.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>

#include "content/levels/level_file.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/render/texture_store.h"

namespace pindrow {

namespace {

constexpr float kGrid = 240.0f;

using glm::vec2;

Color Rgb(float r, float g, float b, float a = 1.0f) { return {r, g, b, a}; }
Color Shade(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }
Color Lighten(Color c, float f) { return {c.r + (1.0f - c.r) * f, c.g + (1.0f - c.g) * f, c.b + (1.0f - c.b) * f, c.a}; }
Color Alpha(Color c, float a) { return {c.r, c.g, c.b, c.a * a}; }

// Signed distances on the grid: below 0 inside.
float Circle(vec2 p, vec2 c, float r) { return glm::length(p - c) - r; }
// The sideways stretch of the segment a→b that lies within `margin` of row y; empty (x > y)
// where the segment stays clear of that band.
vec2 BandSpan(vec2 a, vec2 b, float y, float margin) {
    float t0 = 0.0f, t1 = 1.0f;
    if (std::fabs(b.y - a.y) > 1e-6f) {
        t0 = (y - margin - a.y) / (b.y - a.y);
        t1 = (y + margin - a.y) / (b.y - a.y);
        if (t0 > t1) std::swap(t0, t1);
        t0 = std::max(t0, 0.0f);
        t1 = std::min(t1, 1.0f);
    } else if (std::fabs(y - a.y) > margin) {
        return vec2(1.0f, 0.0f);
    }
    if (t0 > t1) return vec2(1.0f, 0.0f);
    const float xa = a.x + (b.x - a.x) * t0, xb = a.x + (b.x - a.x) * t1;
    return vec2(std::min(xa, xb), std::max(xa, xb));
}

float Box(vec2 p, vec2 c, vec2 half, float radius) {
    radius = std::min(radius, std::min(half.x, half.y));
    const vec2 q = glm::abs(p - c) - (half - vec2(radius));
    return glm::length(glm::max(q, vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// The x range of a disc of radius r that a row at y meets within `margin`, or an empty range.
vec2 RoundSpan(vec2 c, float r, float y, float margin) {
    const float reach = r + margin, dy = std::max(0.0f, std::fabs(y - c.y) - margin);
    if (dy > reach) return vec2(1.0f, 0.0f);
    const float half = std::sqrt(std::max(0.0f, reach * reach - dy * dy));
    return vec2(c.x - half, c.x + half);
}

class Painter {
public:
    explicit Painter(int sizeIn) : size(sizeIn), scale(static_cast<float>(sizeIn) / kGrid), pixels(static_cast<std::size_t>(sizeIn) * sizeIn * 4, 255) {}

    // Rows from grid y0 to y1 blend from `top` to `bottom`.
    void Gradient(float y0, float y1, Color top, Color bottom) {
        const int r0 = std::clamp(static_cast<int>(y0 * scale), 0, size), r1 = std::clamp(static_cast<int>(std::ceil(y1 * scale)), 0, size);
        for (int y = r0; y < r1; ++y) {
            const float t = std::clamp(((static_cast<float>(y) + 0.5f) / scale - y0) / std::max(y1 - y0, 1e-3f), 0.0f, 1.0f);
            const uint32_t word = Pack(glm::mix(top, bottom, t));
            uint8_t* row = &pixels[static_cast<std::size_t>(y) * size * 4];
            for (int x = 0; x < size; ++x) std::memcpy(row + x * 4, &word, 4);
        }
    }

    // Fills where `distance` (grid units, below 0 inside) is negative, inside the grid box
    // [lo, hi], with one pixel of soft edge. `distance` must not change faster than the distance
    // to the shape does, so that a row can leap over what is surely outside or inside. `span`
    // gives, for a row's centre and a margin (grid units), the x range the shape can touch within
    // that margin of the row, so slanted edges are not approached in many short leaps.
    template <class Distance>
    void Fill(vec2 lo, vec2 hi, Color color, Distance distance) {
        Fill(lo, hi, color, distance, [=](float, float) { return vec2(lo.x, hi.x); });
    }
    template <class Distance, class Span>
    void Fill(vec2 lo, vec2 hi, Color color, Distance distance, Span span) {
        const int x0 = std::max(0, static_cast<int>(std::floor(lo.x * scale)) - 1);
        const int x1 = std::min(size - 1, static_cast<int>(std::ceil(hi.x * scale)) + 1);
        const int y0 = std::max(0, static_cast<int>(std::floor(lo.y * scale)) - 1);
        const int y1 = std::min(size - 1, static_cast<int>(std::ceil(hi.y * scale)) + 1);
        const float inv = 1.0f / scale;
        const Source source(color);
        for (int y = y0; y <= y1; ++y) {
            const float gy = (static_cast<float>(y) + 0.5f) * inv;
            uint8_t* row = &pixels[static_cast<std::size_t>(y) * size * 4];
            const vec2 range = span(gy, inv);
            if (range.x > range.y) continue;
            int x = std::max(x0, static_cast<int>(std::floor((range.x - inv) * scale)));
            const int end = std::min(x1, static_cast<int>(std::ceil((range.y + inv) * scale)));
            while (x <= end) {
                const float d = distance(vec2((static_cast<float>(x) + 0.5f) * inv, gy)) * scale;
                if (d >= 0.5f) {
                    x += static_cast<int>(d - 0.5f) + 1;
                } else if (d <= -0.5f) {
                    const int last = std::min(end, x + static_cast<int>(-d - 0.5f));
                    source.Run(row + x * 4, last - x + 1);
                    x = last + 1;
                } else {
                    source.Blend(row + x * 4, 0.5f - d);
                    ++x;
                }
            }
        }
    }

    // An axis-aligned rectangle with exact coverage at its edges (no distances needed).
    void Rect(vec2 lo, vec2 hi, Color color) {
        const vec2 a = lo * scale, b = hi * scale;
        const int x0 = std::max(0, static_cast<int>(std::floor(a.x))), x1 = std::min(size - 1, static_cast<int>(std::ceil(b.x)) - 1);
        const int y0 = std::max(0, static_cast<int>(std::floor(a.y))), y1 = std::min(size - 1, static_cast<int>(std::ceil(b.y)) - 1);
        const Source source(color);
        auto overlap = [](int i, float from, float to) {
            return std::clamp(std::min(to, static_cast<float>(i + 1)) - std::max(from, static_cast<float>(i)), 0.0f, 1.0f);
        };
        for (int y = y0; y <= y1; ++y) {
            const float cy = overlap(y, a.y, b.y);
            uint8_t* row = &pixels[static_cast<std::size_t>(y) * size * 4];
            for (int x = x0; x <= x1; ++x) {
                const float cover = cy * overlap(x, a.x, b.x);
                if (cover >= 0.999f) {
                    source.Run(row + x * 4, 1);
                } else {
                    source.Blend(row + x * 4, cover);
                }
            }
        }
    }

    void Circle(vec2 c, float r, Color color) {
        Fill(c - vec2(r), c + vec2(r), color, [=](vec2 p) { return pindrow::Circle(p, c, r); }, [=](float y, float m) { return RoundSpan(c, r, y, m); });
    }
    void Ring(vec2 c, float r, float width, Color color) {
        const float outer = r + width * 0.5f;
        Fill(c - vec2(outer), c + vec2(outer), color, [=](vec2 p) { return std::fabs(glm::length(p - c) - r) - width * 0.5f; },
             [=](float y, float m) { return RoundSpan(c, outer, y, m); });
    }
    void Box(vec2 c, vec2 half, float radius, Color color) {
        Fill(c - half, c + half, color, [=](vec2 p) { return pindrow::Box(p, c, half, radius); });
    }
    void Line(vec2 a, vec2 b, float r, Color color) {
        // A row meets the capsule only where the segment passes within r (and the margin) of it.
        auto span = [=](float y, float margin) {
            const float reach = r + margin;
            const vec2 x = BandSpan(a, b, y, reach);
            return x.x > x.y ? x : vec2(x.x - reach, x.y + reach);
        };
        const vec2 ba = b - a;
        const float inverse = 1.0f / std::max(glm::dot(ba, ba), 1e-6f);
        Fill(glm::min(a, b) - vec2(r), glm::max(a, b) + vec2(r), color,
             [=](vec2 p) {
                 const vec2 pa = p - a;
                 const float h = std::clamp(glm::dot(pa, ba) * inverse, 0.0f, 1.0f);
                 return glm::length(pa - ba * h) - r;
             },
             span);
    }
    // A convex polygon, corners in either winding.
    void Polygon(std::initializer_list<vec2> corners, Color color) {
        std::array<vec2, 8> c{};
        const std::size_t n = std::min<std::size_t>(corners.size(), c.size());
        std::copy_n(corners.begin(), n, c.begin());
        vec2 lo = c[0], hi = c[0];
        float area = 0.0f;
        for (std::size_t i = 0; i < n; ++i) {
            lo = glm::min(lo, c[i]);
            hi = glm::max(hi, c[i]);
            const vec2 a = c[i], b = c[(i + 1) % n];
            area += a.x * b.y - b.x * a.y;
        }
        const float winding = area >= 0.0f ? 1.0f : -1.0f;
        // Each edge's line as outward normal and offset.
        std::array<glm::vec3, 8> lines{};
        for (std::size_t i = 0; i < n; ++i) {
            const vec2 e = c[(i + 1) % n] - c[i];
            const vec2 outward = glm::normalize(vec2(e.y, -e.x)) * winding;
            lines[i] = {outward, -glm::dot(c[i], outward)};
        }
        // A row meets the polygon where its edges cross the band of the row's margin.
        auto span = [=](float y, float margin) {
            vec2 range(1e9f, -1e9f);
            for (std::size_t i = 0; i < n; ++i) {
                const vec2 x = BandSpan(c[i], c[(i + 1) % n], y, margin);
                if (x.x <= x.y) range = {std::min(range.x, x.x), std::max(range.y, x.y)};
            }
            return vec2(range.x - margin, range.y + margin);
        };
        // The farthest of the edges' lines: exact inside, never more than the true distance outside.
        Fill(lo, hi, color, [=](vec2 p) {
            float d = -1e9f;
            for (std::size_t i = 0; i < n; ++i) d = std::max(d, lines[i].x * p.x + lines[i].y * p.y + lines[i].z);
            return d;
        }, span);
    }
    // A rotated box: centre, half size, turn in degrees.
    void TurnedBox(vec2 c, vec2 half, float degrees, Color color) {
        const float a = glm::radians(degrees);
        const vec2 u(std::cos(a), std::sin(a)), v(-u.y, u.x);
        Polygon({c - u * half.x - v * half.y, c + u * half.x - v * half.y, c + u * half.x + v * half.y, c - u * half.x + v * half.y}, color);
    }

    // Rounds the picture's corners off (transparent outside, colours kept so filtering leaves no
    // dark fringe) and draws a light frame inside the edge.
    std::vector<uint8_t> Card(float radius, Color frame) {
        const vec2 c(kGrid * 0.5f), half(kGrid * 0.5f);
        // The frame: straight bars along the edges, a quarter ring in each corner square.
        const float in = 4.0f, width = 5.0f, bend = radius;
        Rect({bend, in}, {kGrid - bend, in + width}, frame);
        Rect({bend, kGrid - in - width}, {kGrid - bend, kGrid - in}, frame);
        Rect({in, bend}, {in + width, kGrid - bend}, frame);
        Rect({kGrid - in - width, bend}, {kGrid - in, kGrid - bend}, frame);
        const vec2 inner = half - vec2(in + width * 0.5f);
        const float innerRadius = radius - in - width * 0.5f;
        for (const vec2 corner : {vec2(0.0f), vec2(kGrid - bend, 0.0f), vec2(0.0f, kGrid - bend), vec2(kGrid - bend)}) {
            Fill(corner, corner + vec2(bend), frame, [=](vec2 p) { return std::fabs(pindrow::Box(p, c, inner, innerRadius)) - width * 0.5f; },
                 [=](float, float) { return vec2(corner.x, corner.x + bend); });
        }
        // Transparent outside the rounded corners; only the corner squares can lose alpha.
        const float inv = 1.0f / scale;
        const int square = std::min(size, static_cast<int>(std::ceil(radius * scale)) + 1);
        for (int y = 0; y < size; ++y) {
            if (y >= square && y < size - square) continue;
            uint8_t* row = &pixels[static_cast<std::size_t>(y) * size * 4];
            for (int x = 0; x < size; ++x) {
                if (x == square && size - square > x) x = size - square;
                const float d = pindrow::Box(vec2((static_cast<float>(x) + 0.5f) * inv, (static_cast<float>(y) + 0.5f) * inv), c, half, radius) * scale;
                if (d > -0.5f) row[x * 4 + 3] = static_cast<uint8_t>(255.0f * std::clamp(0.5f - d, 0.0f, 1.0f) + 0.5f);
            }
        }
        return std::move(pixels);
    }

private:
    static uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
    static uint32_t Pack(Color c) {
        const uint8_t b[4] = {Byte(c.r), Byte(c.g), Byte(c.b), 255};
        uint32_t word;
        std::memcpy(&word, b, 4);
        return word;
    }
    // A colour ready to lay over pixels: whole runs at its own alpha, or single pixels at a share.
    struct Source {
        explicit Source(Color c) : alpha(std::clamp(c.a, 0.0f, 1.0f)), opaque(alpha >= 0.999f), word(Pack(c)) {
            for (int i = 0; i < 3; ++i) bytes[i] = Byte(c[i]);
        }
        void Run(uint8_t* p, int count) const {
            if (opaque) {
                // Every pixel is opaque until the card's corners are cut, so whole words can go.
                for (int i = 0; i < count; ++i) std::memcpy(p + i * 4, &word, 4);
                return;
            }
            for (int i = 0; i < count; ++i) Mix(p + i * 4, alpha);
        }
        void Blend(uint8_t* p, float cover) const { Mix(p, alpha * cover); }
        void Mix(uint8_t* p, float a) const {
            const int weight = static_cast<int>(a * 256.0f + 0.5f);
            for (int i = 0; i < 3; ++i) p[i] = static_cast<uint8_t>(p[i] + (((bytes[i] - p[i]) * weight) >> 8));
        }
        float alpha;
        bool opaque;
        uint32_t word;
        int bytes[3];
    };

    int size;
    float scale;
    std::vector<uint8_t> pixels;
};

// Colours the pictures share with the scene.
struct Palette {
    Color road, stripe, side, rail, water, coin, coinFace, gem, obstacle, accent, accentDark, good, text;
    std::vector<Color> bright;
    Color skin = Rgb(1.0f, 0.8f, 0.66f);
    Color hair = Rgb(1.0f, 0.45f, 0.75f);
    Color ink = Rgb(0.16f, 0.14f, 0.24f);
    Color wood = Rgb(0.86f, 0.6f, 0.32f);

    explicit Palette(const SceneStyle& s)
        : road(s.track.road), stripe(s.track.roadStripe), side(s.track.roadSide), rail(s.track.rail), water(s.track.water),
          coin(s.track.coin), coinFace(s.track.coinFace), gem(s.track.gem), obstacle(s.track.obstacle), accent(s.pages.accent),
          accentDark(s.pages.accentDark), good(s.pages.good), text(s.pages.text), bright(s.juice.confettiColors) {
        if (bright.size() < 5) bright = {accent, coin, good, gem, Rgb(0.7f, 0.4f, 1.0f)};
    }
    Color Bright(std::size_t i) const { return bright[i % bright.size()]; }
};

// A small figure seen from behind: legs, body, arms, head with hair.
void Runner(Painter& p, const Palette& c, vec2 feet, float h) {
    const float u = h / 60.0f;
    p.Box(feet + vec2(0.0f, 1.0f * u), vec2(17.0f, 4.0f) * u, 4.0f * u, Alpha(c.ink, 0.25f));
    p.Line(feet + vec2(-6.0f, -24.0f) * u, feet + vec2(-8.0f, -3.0f) * u, 4.5f * u, Rgb(0.25f, 0.35f, 0.7f));
    p.Line(feet + vec2(6.0f, -24.0f) * u, feet + vec2(9.0f, -6.0f) * u, 4.5f * u, Rgb(0.25f, 0.35f, 0.7f));
    p.Box(feet + vec2(-8.0f, -2.0f) * u, vec2(5.0f, 3.0f) * u, 2.5f * u, c.text);
    p.Box(feet + vec2(9.0f, -5.0f) * u, vec2(5.0f, 3.0f) * u, 2.5f * u, c.text);
    p.Line(feet + vec2(-11.0f, -44.0f) * u, feet + vec2(-19.0f, -30.0f) * u, 3.5f * u, c.skin);
    p.Line(feet + vec2(11.0f, -44.0f) * u, feet + vec2(19.0f, -31.0f) * u, 3.5f * u, c.skin);
    p.Box(feet + vec2(0.0f, -36.0f) * u, vec2(11.0f, 13.0f) * u, 6.0f * u, c.accent);
    p.Circle(feet + vec2(0.0f, -54.0f) * u, 8.5f * u, c.skin);
    p.Circle(feet + vec2(0.0f, -56.0f) * u, 8.5f * u, c.hair);
    p.Line(feet + vec2(0.0f, -56.0f) * u, feet + vec2(0.0f, -38.0f) * u, 6.0f * u, c.hair);
}

void PaintRunner(Painter& p, const Palette& c) {
    const float horizon = 84.0f;
    p.Gradient(0.0f, horizon, Rgb(0.5f, 0.76f, 1.0f), Rgb(0.86f, 0.93f, 1.0f));
    p.Gradient(horizon, kGrid, Lighten(c.water, 0.25f), Shade(c.water, 0.85f));
    for (float y : {104.0f, 132.0f, 170.0f, 214.0f}) {
        const float w = (y - horizon) * 0.18f;
        p.Line({18.0f + w * 0.3f, y}, {18.0f + w * 1.6f, y}, 1.6f, Alpha(c.text, 0.45f));
        p.Line({222.0f - w * 1.6f, y + 8.0f}, {222.0f - w * 0.3f, y + 8.0f}, 1.6f, Alpha(c.text, 0.45f));
    }
    // The track, narrowing to the horizon, with its slab side, rails and cross stripes.
    auto edge = [&](float y, float side) { return 120.0f + side * (12.0f + (y - horizon) * 0.62f); };
    p.Polygon({{edge(horizon, -1), horizon}, {edge(horizon, 1), horizon}, {edge(kGrid, 1) + 8.0f, kGrid}, {edge(kGrid, -1) - 8.0f, kGrid}}, c.side);
    p.Polygon({{edge(horizon, -1), horizon}, {edge(horizon, 1), horizon}, {edge(kGrid, 1), kGrid}, {edge(kGrid, -1), kGrid}}, c.road);
    for (float y : {96.0f, 116.0f, 146.0f, 190.0f}) {
        const float d = 2.0f + (y - horizon) * 0.05f;
        p.Polygon({{edge(y, -1), y}, {edge(y, 1), y}, {edge(y + d, 1), y + d}, {edge(y + d, -1), y + d}}, c.stripe);
    }
    for (float side : {-1.0f, 1.0f}) p.Line({edge(horizon, side), horizon}, {edge(kGrid, side), kGrid}, 2.2f, c.rail);
    // A far gate and a near choice gate: two coloured panels in a frame.
    auto gate = [&](float y, float height, Color left, Color right) {
        const float l = edge(y, -1), r = edge(y, 1), m = (l + r) * 0.5f, t = y - height, w = height * 0.06f;
        p.Polygon({{l, t}, {m, t}, {m, y}, {l, y}}, Alpha(Lighten(left, 0.35f), 0.6f));
        p.Polygon({{m, t}, {r, t}, {r, y}, {m, y}}, Alpha(Lighten(right, 0.35f), 0.6f));
        for (float x : {l, m, r}) p.Line({x, t}, {x, y}, w, Shade(x == r ? right : left, 0.75f));
        p.Line({l, t}, {m, t}, w, Shade(left, 0.75f));
        p.Line({m, t}, {r, t}, w, Shade(right, 0.75f));
        p.Circle({(l + m) * 0.5f, t + height * 0.45f}, height * 0.16f, left);
        p.Circle({(m + r) * 0.5f, t + height * 0.45f}, height * 0.16f, right);
    };
    gate(100.0f, 22.0f, c.Bright(3), c.Bright(2));
    gate(150.0f, 56.0f, c.accent, c.Bright(3));
    for (float y : {170.0f, 182.0f}) {
        const float r = 2.5f + (y - horizon) * 0.035f;
        p.Circle({edge(y, 0.45f), y}, r, c.coinFace);
        p.Circle({edge(y, 0.45f), y}, r * 0.7f, c.coin);
    }
    Runner(p, c, {112.0f, 226.0f}, 62.0f);
}

void PaintCannon(Painter& p, const Palette& c) {
    const float floor = 186.0f;
    p.Gradient(0.0f, floor, Rgb(1.0f, 0.7f, 0.52f), Rgb(1.0f, 0.9f, 0.74f));
    p.Gradient(floor, kGrid, c.road, Shade(c.stripe, 0.95f));
    p.Rect({0.0f, floor - 1.5f}, {kGrid, floor + 1.5f}, c.side);
    // The net behind the stack.
    const vec2 n0(118.0f, 46.0f), n1(226.0f, floor);
    for (float x = n0.x; x <= n1.x + 0.1f; x += 12.0f) p.Rect({x - 0.8f, n0.y}, {x + 0.8f, n1.y}, Alpha(c.text, 0.7f));
    for (float y = n0.y; y <= n1.y + 0.1f; y += 12.0f) p.Rect({n0.x, y - 0.8f}, {n1.x, y + 0.8f}, Alpha(c.text, 0.7f));
    for (float x : {n0.x, n1.x}) p.Line({x, n0.y - 4.0f}, {x, floor}, 3.0f, c.rail);
    // The stack of targets, one block knocked off the top.
    const float b = 15.0f;
    int i = 0;
    for (int row = 0; row < 3; ++row) {
        for (int k = 0; k < 3 - row; ++k) {
            const vec2 at(150.0f + b * static_cast<float>(row) + 2.0f * b * static_cast<float>(k), floor - b - 2.0f * b * static_cast<float>(row));
            if (row == 2) continue;
            const Color color = c.Bright(static_cast<std::size_t>(i++));
            p.Box(at, vec2(b - 0.8f), 3.0f, Shade(color, 0.8f));
            p.Box(at - vec2(0.0f, 1.5f), vec2(b - 3.0f, b - 4.0f), 2.5f, color);
        }
    }
    p.TurnedBox({204.0f, 78.0f}, vec2(b - 1.0f), 28.0f, Shade(c.Bright(4), 0.8f));
    p.TurnedBox({204.0f, 77.0f}, vec2(b - 3.5f), 28.0f, c.Bright(4));
    for (float a : {200.0f, 235.0f, 270.0f}) {
        const float r = glm::radians(a);
        p.Line(vec2(180.0f, 84.0f) + vec2(std::cos(r), std::sin(r)) * 8.0f, vec2(180.0f, 84.0f) + vec2(std::cos(r), std::sin(r)) * 16.0f, 1.6f, c.text);
    }
    // The ball's arc from the muzzle.
    const vec2 muzzle(84.0f, 140.0f);
    for (int k = 1; k <= 6; ++k) {
        const float t = static_cast<float>(k) / 7.0f;
        const vec2 at = muzzle + vec2(96.0f * t, -86.0f * t + 60.0f * t * t);
        p.Circle(at, 2.2f, Alpha(c.text, 0.9f));
    }
    p.Circle({180.0f, 84.0f}, 8.0f, c.ink);
    p.Circle({177.5f, 81.5f}, 2.5f, Alpha(c.text, 0.6f));
    // The cannon: barrel up and to the right on a wheeled carriage.
    p.Box({56.0f, floor - 10.0f}, vec2(30.0f, 9.0f), 4.0f, Shade(c.wood, 0.8f));
    p.Line({40.0f, 170.0f}, muzzle, 15.0f, c.ink);
    p.Line({42.0f, 166.0f}, {82.0f, 136.0f}, 4.0f, Alpha(c.text, 0.25f));
    p.Ring(muzzle, 15.5f, 4.0f, c.accentDark);
    p.Circle({44.0f, floor - 6.0f}, 16.0f, c.rail);
    p.Circle({44.0f, floor - 6.0f}, 9.0f, Lighten(c.rail, 0.4f));
    p.Circle({44.0f, floor - 6.0f}, 3.5f, c.rail);
}

void PaintArm(Painter& p, const Palette& c) {
    p.Gradient(0.0f, kGrid, Rgb(0.62f, 0.9f, 0.82f), Rgb(0.9f, 0.98f, 0.93f));
    const float rail = 196.0f;
    // Posts at both limits and the rail between them.
    for (float x : {26.0f, 214.0f}) {
        p.Line({x, 120.0f}, {x, 226.0f}, 6.0f, c.rail);
        p.Circle({x, 118.0f}, 9.0f, c.coin);
    }
    p.Rect({26.0f, rail - 2.5f}, {214.0f, rail + 2.5f}, Shade(c.rail, 0.8f));
    // The paddle, with arrows for the drag.
    const vec2 paddle(124.0f, rail - 8.0f);
    p.Box(paddle + vec2(0.0f, 4.0f), vec2(44.0f, 9.0f), 9.0f, Shade(c.accentDark, 0.8f));
    p.Box(paddle, vec2(44.0f, 9.0f), 9.0f, c.accent);
    p.Line(paddle + vec2(-34.0f, -3.0f), paddle + vec2(34.0f, -3.0f), 2.0f, Alpha(c.text, 0.5f));
    for (float side : {-1.0f, 1.0f}) {
        const vec2 tip = paddle + vec2(side * 66.0f, 0.0f);
        p.Polygon({tip, tip + vec2(-side * 12.0f, -9.0f), tip + vec2(-side * 12.0f, 9.0f)}, Alpha(c.ink, 0.55f));
    }
    // Fruit falling toward it, with speed lines.
    struct Fruit {
        vec2 at;
        float r;
        Color color;
    };
    const Fruit fruit[] = {{{118.0f, 136.0f}, 15.0f, Rgb(0.92f, 0.22f, 0.25f)},
                           {{72.0f, 72.0f}, 13.0f, Rgb(1.0f, 0.62f, 0.12f)},
                           {{168.0f, 44.0f}, 12.0f, Rgb(0.55f, 0.82f, 0.25f)}};
    for (const Fruit& f : fruit) {
        for (float dx : {-0.45f, 0.0f, 0.45f}) {
            p.Line(f.at + vec2(dx * f.r, -f.r - 6.0f), f.at + vec2(dx * f.r, -f.r - 20.0f + std::fabs(dx) * 12.0f), 1.6f, Alpha(c.text, 0.85f));
        }
        p.Circle(f.at + vec2(0.0f, 2.0f), f.r, Shade(f.color, 0.8f));
        p.Circle(f.at, f.r, f.color);
        p.Circle(f.at + vec2(-f.r * 0.35f, -f.r * 0.35f), f.r * 0.28f, Alpha(c.text, 0.55f));
        p.Line(f.at + vec2(0.0f, -f.r + 1.0f), f.at + vec2(2.0f, -f.r - 5.0f), 1.6f, Rgb(0.45f, 0.3f, 0.15f));
        p.TurnedBox(f.at + vec2(6.0f, -f.r - 3.0f), vec2(5.0f, 2.2f), -25.0f, Rgb(0.3f, 0.7f, 0.3f));
    }
}

void Crate(Painter& p, const Palette& c, vec2 at, float half) {
    p.Box(at + vec2(0.0f, 3.0f), vec2(half), 4.0f, Alpha(c.ink, 0.25f));
    p.Box(at, vec2(half), 4.0f, Shade(c.wood, 0.72f));
    p.Box(at, vec2(half - 4.0f), 2.0f, c.wood);
    p.Line(at + vec2(-half + 5.0f, -half + 5.0f), at + vec2(half - 5.0f, half - 5.0f), 2.6f, Shade(c.wood, 0.72f));
    p.Line(at + vec2(-half + 5.0f, half - 5.0f), at + vec2(half - 5.0f, -half + 5.0f), 2.6f, Shade(c.wood, 0.72f));
}

void PaintPush(Painter& p, const Palette& c) {
    p.Gradient(0.0f, kGrid, Lighten(c.road, 0.2f), c.road);
    for (float v = 30.0f; v < kGrid; v += 40.0f) {
        p.Rect({v - 0.8f, 0.0f}, {v + 0.8f, kGrid}, c.stripe);
        p.Rect({0.0f, v - 0.8f}, {kGrid, v + 0.8f}, c.stripe);
    }
    // Two pads, one already covered by its crate.
    const vec2 pad1(178.0f, 58.0f), pad2(184.0f, 186.0f), crate1(118.0f, 112.0f);
    for (vec2 pad : {pad1, pad2}) {
        p.Box(pad, vec2(33.0f), 8.0f, Alpha(c.good, 0.35f));
        p.Fill(pad - vec2(34.0f), pad + vec2(34.0f), c.good, [=](vec2 q) { return std::fabs(pindrow::Box(q, pad, vec2(31.0f), 7.0f)) - 3.0f; });
    }
    Crate(p, c, pad2, 26.0f);
    p.Polygon({pad2 + vec2(-11.0f, 1.0f), pad2 + vec2(-4.0f, 8.0f), pad2 + vec2(12.0f, -10.0f), pad2 + vec2(8.0f, -13.0f), pad2 + vec2(-4.0f, 1.0f), pad2 + vec2(-7.0f, -2.0f)},
              c.text);
    // The path the pushed crate takes to its pad.
    for (int k = 0; k < 2; ++k) {
        const vec2 at = crate1 + vec2(30.0f + 10.0f * static_cast<float>(k), -30.0f - 10.0f * static_cast<float>(k));
        p.Circle(at, 3.0f, Alpha(c.ink, 0.5f));
    }
    Crate(p, c, crate1, 26.0f);
    // The pusher from above, hands on the crate, dust behind.
    const vec2 body(76.0f, 154.0f);
    for (int k = 0; k < 3; ++k) p.Circle(body + vec2(-22.0f - 8.0f * static_cast<float>(k), 22.0f + 8.0f * static_cast<float>(k)), 6.0f - static_cast<float>(k), Alpha(c.text, 0.85f));
    p.Circle(body + vec2(0.0f, 4.0f), 20.0f, Alpha(c.ink, 0.25f));
    p.Line(body + vec2(-8.0f, -10.0f), body + vec2(12.0f, -26.0f), 5.0f, c.skin);
    p.Line(body + vec2(10.0f, 6.0f), body + vec2(25.0f, -12.0f), 5.0f, c.skin);
    p.Circle(body, 19.0f, c.Bright(3));
    p.Circle(body + vec2(3.0f, -3.0f), 11.5f, c.hair);
    p.Circle(body + vec2(7.0f, -7.0f), 5.0f, c.skin);
}

}  // namespace

StagePictures::Kind StagePictures::KindOf(const LevelFile& level) {
    for (const LevelPiece& piece : level.pieces) {
        if (!piece.kind) continue;
        const std::string_view name = piece.kind->Name();
        if (name == "cannon") return Kind::Cannon;
        if (name == "armStage") return Kind::Arm;
        if (name == "pushStage") return Kind::Push;
    }
    return Kind::Runner;
}

std::string StagePictures::TextureName(Kind kind) {
    switch (kind) {
        case Kind::Cannon: return "stage/cannon";
        case Kind::Arm: return "stage/arm";
        case Kind::Push: return "stage/push";
        case Kind::Runner: break;
    }
    return "stage/runner";
}

std::vector<uint8_t> StagePictures::Paint(Kind kind, const SceneStyle& style, int size) {
    Painter p(std::max(size, 1));
    const Palette c(style);
    switch (kind) {
        case Kind::Runner: PaintRunner(p, c); break;
        case Kind::Cannon: PaintCannon(p, c); break;
        case Kind::Arm: PaintArm(p, c); break;
        case Kind::Push: PaintPush(p, c); break;
    }
    return p.Card(30.0f, Alpha(c.text, 0.9f));
}

std::array<StagePictures::Kind, 4> StagePictures::Order(const std::vector<Kind>& levels) {
    // plays[k][kind]: how many of the groups that entry k stands for play that kind. Groups count
    // rather than levels, so the runner, found in nearly every group, does not crowd out the kind
    // that sets a group apart.
    std::array<std::array<int, 4>, 4> plays{};
    for (std::size_t first = 0; first < levels.size(); first += 4) {
        const std::size_t group = first / 4 + 1;
        std::array<bool, 4> played{};
        for (std::size_t i = first; i < std::min(first + 4, levels.size()); ++i) played[static_cast<std::size_t>(levels[i])] = true;
        for (std::size_t kind = 0; kind < 4; ++kind) plays[(group + 3) % 4][kind] += played[kind] ? 1 : 0;
    }
    std::array<std::size_t, 4> perm{0, 1, 2, 3};
    std::array<Kind, 4> best = kKinds;
    int bestScore = -1;
    do {
        int score = 0;
        for (std::size_t k = 0; k < 4; ++k) score += plays[k][perm[k]];
        if (score > bestScore) {
            bestScore = score;
            for (std::size_t k = 0; k < 4; ++k) best[k] = kKinds[perm[k]];
        }
    } while (std::next_permutation(perm.begin(), perm.end()));
    return best;
}

std::vector<Sprite> StagePictures::Build(TextureStore& store, const SceneStyle& style, const std::array<Kind, 4>& order, Log& log) {
    std::vector<Sprite> sprites;
    sprites.reserve(order.size());
    for (Kind kind : order) {
        const std::string name = TextureName(kind);
        std::string error;
        if (!store.Put(name, kSize, kSize, Paint(kind, style), error)) log.Error("stage picture: " + error);
        sprites.push_back(Sprite::Texture(name));
    }
    return sprites;
}

std::vector<Sprite> StagePictures::ForLevels(Scene& scene, const std::vector<LevelFile>& levels, const SceneStyle& style) {
    std::vector<Kind> kinds;
    kinds.reserve(levels.size());
    for (const LevelFile& level : levels) kinds.push_back(KindOf(level));
    return Build(TextureStore::Of(scene), style, Order(kinds), scene.log);
}

}  // namespace pindrow
