/*
 * Provides the plain value types for positions, rotations and colours, with the arithmetic on
 * them. Vec2 converts to Vec3 implicitly with z = 0, while the way back needs xy(). Euler angles
 * enter through Quat::euler(), combine by quaternion multiplication and come back through
 * eulerDegrees(). Equality is exact for each type, so computed values that differ by rounding
 * compare unequal.
 */
#pragma once
// Small value types of the engine: vectors, quaternions, colours. World units, y up; angles in degrees
// unless a name says otherwise.
#include <cmath>

namespace core {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o)
    {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(Vec2 o)
    {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr bool operator==(const Vec2&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o)
    {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vec3& operator-=(Vec3 o)
    {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr bool operator==(const Vec3&) const = default;
    constexpr Vec2 xy() const { return {x, y}; }
    float length() const { return std::sqrt(x * x + y * y + z * z); }
    static constexpr Vec3 one() { return {1, 1, 1}; }
};

inline constexpr Vec3 scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
inline float distance(Vec3 a, Vec3 b) { return (a - b).length(); }
// Two Vec2 arguments pick this overload; a Vec2 with a Vec3 uses the one above, the Vec2 counting
// as z = 0.
inline float distance(Vec2 a, Vec2 b) { return (a - b).length(); }
inline constexpr float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// The order of arguments sets the sign: x cross y is (0, 0, 1), y cross x is (0, 0, -1).
inline constexpr Vec3 cross(Vec3 a, Vec3 b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline constexpr Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
// t is not clamped: lerp(10, 20, 0.25) is 12.5 and lerp(10, 20, 1.5) is 25.
inline constexpr float lerp(float a, float b, float t) { return a + (b - a) * t; }

// Unit quaternion. Euler angles are degrees, applied z, then x, then y (the usual game-engine order),
// so a 2D rotation is simply the z angle.
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;
    static constexpr Quat identity() { return {}; }
    static Quat euler(Vec3 degrees);
    // 90 degrees gives z = w = about 0.707, the sine and cosine of the half angle.
    static Quat aroundZ(float degrees) { return euler({0, 0, degrees}); }
    // Negative angles are wrapped by adding 360, so a turn of -90 about z reads back as 270. With
    // x close to 90 or -90, y and z cannot be told apart; z is then reported as 0 and y carries
    // the turn.
    Vec3 eulerDegrees() const;
    // In a * b the rotation b is applied first, then a.
    Quat operator*(const Quat& o) const;
    Vec3 rotate(Vec3 v) const;
    // Negating the vector part inverts only a unit quaternion; another length would leave a scale
    // factor.
    Quat inverse() const { return {-x, -y, -z, w}; }
    // q and -q turn a vector the same way but compare unequal.
    bool operator==(const Quat&) const = default;
};

struct Color {
    // The default is opaque white, whereas clear() is zero in alpha as well.
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
};

} // namespace core
