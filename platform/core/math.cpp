#include "platform/core/math.h"

namespace core {

Quat Quat::euler(Vec3 d)
{
    // Compose as qy * qx * qz so that z is applied first, then x, then y.
    auto axis = [](float deg, Vec3 a) {
        float h = deg * kDegToRad * 0.5f;
        float s = std::sin(h);
        return Quat{a.x * s, a.y * s, a.z * s, std::cos(h)};
    };
    return axis(d.y, {0, 1, 0}) * axis(d.x, {1, 0, 0}) * axis(d.z, {0, 0, 1});
}

Quat Quat::operator*(const Quat& o) const
{
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vec3 Quat::rotate(Vec3 v) const
{
    Vec3 u{x, y, z};
    Vec3 t = cross(u, v) * 2.0f;
    return v + t * w + cross(u, t);
}

Vec3 Quat::eulerDegrees() const
{
    // Inverse of euler(): rotation matrix entries of qy * qx * qz.
    float sinX = 2 * (w * x - y * z);
    sinX = sinX > 1 ? 1 : (sinX < -1 ? -1 : sinX);
    float ex = std::asin(sinX);
    float ey, ez;
    if (std::fabs(sinX) < 0.9999f) {
        ey = std::atan2(2 * (x * z + w * y), 1 - 2 * (x * x + y * y));
        ez = std::atan2(2 * (x * y + w * z), 1 - 2 * (x * x + z * z));
    } else {
        ey = std::atan2(-2 * (x * z - w * y), 1 - 2 * (y * y + z * z));
        ez = 0;
    }
    auto wrap = [](float deg) {
        deg = std::fmod(deg, 360.0f);
        return deg < 0 ? deg + 360.0f : deg;
    };
    return {wrap(ex * kRadToDeg), wrap(ey * kRadToDeg), wrap(ez * kRadToDeg)};
}

} // namespace core
