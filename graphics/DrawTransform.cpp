#include "DrawTransform.h"

#include <cmath>

void DrawTransform::Clear()
{
    angle = 0;
    scaleX = scaleY = 1.0;
    pivotX = pivotY = translateX = translateY = 0;
    flags = 0;
}

namespace {
// Rotates (u, v) by the angle. Right angles are exact; other angles go through the polar
// form with the direction rounded to eight decimals, so that nearly-zero sines do not
// shift a box by a dot.
void RotatePoint(double& u, double& v, int angle)
{
    int e = angle % 360;
    double a = u, b = v;
    switch (e) {
    case 0: return;
    case 90:
        u = -b;
        v = a;
        return;
    case 180:
        u = -a;
        v = -b;
        return;
    case 270:
        u = b;
        v = -a;
        return;
    default: break;
    }
    double r = std::sqrt(a * a + b * b);
    double direction = std::atan2(b, a) + e * 0.017453292519943295;
    u = std::floor(std::cos(direction) * 1e8 + 0.5) * r * 1e-8;
    v = std::floor(std::sin(direction) * 1e8 + 0.5) * r * 1e-8;
}
}  // namespace

RECT TransformRectBy(const RECT& rect, const DrawTransform& t)
{
    if (t.flags == 0)
        return rect;
    const int w = rect.right - rect.left, h = rect.bottom - rect.top;
    const double px = (t.flags & DrawPivot) ? t.pivotX : 0;
    const double py = (t.flags & DrawPivot) ? t.pivotY : 0;
    double u = w * 0.5 + rect.left + px;
    double v = h * 0.5 + rect.top + py;
    if (t.scaleX < 0)
        u = -u;
    if (t.scaleY < 0)
        v = -v;
    if (t.flags & DrawRotate)
        RotatePoint(u, v, t.angle);
    const double fx = (t.flags & DrawScale) ? std::fabs(t.scaleX) : 1.0;
    const double fy = (t.flags & DrawScale) ? std::fabs(t.scaleY) : 1.0;
    const double tx = (t.flags & DrawTranslate) ? t.translateX : 0;
    const double ty = (t.flags & DrawTranslate) ? t.translateY : 0;
    const int cx = static_cast<int>(std::trunc(u * fx - px + tx));
    const int cy = static_cast<int>(std::trunc(v * fy - py + ty));
    RECT out;
    out.left = cx - w / 2;
    out.top = cy - h / 2;
    out.right = out.left + w;
    out.bottom = out.top + h;
    return out;
}
