#pragma once

#include <algorithm>
#include <cmath>

#include "Common/Units/Direction.h"
#include "Common/Utils/PrecalculatedValues.h"

// Geometry on plain records: points with public x, y; rectangles with left(), right(),
// top(), bottom(). Results go into points the caller passes, so per-frame code allocates
// nothing.
class MathFunctions {
public:
    MathFunctions() = delete;

    // C(n, i) * t^i * (1 - t)^(n - i); callers keep 0 <= i <= n <= 20.
    static double BernsteinPolynomial(int n, int i, double t)
    {
        return PrecalculatedValues::BinomialCoefficient[i][n] * std::pow(t, i) * std::pow(1 - t, n - i);
    }

    template <class P>
    static double Distance2DPoint(const P& a, const P& b)
    {
        return Distance2DParam(a.x, a.y, b.x, b.y);
    }

    static double Distance2DParam(double x1, double y1, double x2, double y2)
    {
        return std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
    }

    // v and out may be the same point; v must not be the zero vector.
    template <class P>
    static void NormalizeVector2D(const P& v, P& out)
    {
        const double length = std::sqrt(v.x * v.x + v.y * v.y);
        const double x = v.x / length;
        const double y = v.y / length;
        out.x = x;
        out.y = y;
    }

    // The straight direction of a drag vector; y grows downwards.
    static int GetVectorDirection(double x, double y)
    {
        const double a = std::atan2(y, x) / M_PI * 180.0;
        // Exactly 45 degrees (down-right) lies on the border; it counts as RIGHT.
        if (a >= -45 && a <= 45) {
            return Direction::RIGHT;
        }
        if (a >= -135 && a < -45) {
            return Direction::UP;
        }
        if (a > 45 && a <= 135) {
            return Direction::DOWN;
        }
        return Direction::LEFT;
    }

    static double GetVectorAngle(double x, double y) { return std::atan2(y, x); }

    static int IAbs(int value) { return value < 0 ? -value : value; }

    // t is clamped to [0, 1]; returns out for chaining.
    template <class P>
    static P& GetPointOnLine(double x1, double y1, double x2, double y2, double t, P& out)
    {
        t = std::clamp(t, 0.0, 1.0);
        out.x = x1 + (x2 - x1) * t;
        out.y = y1 + (y2 - y1) * t;
        return out;
    }

    static double GetCoordOnSegment(double a, double b, double t) { return a + (b - a) * t; }

    // Touching edges count as inside.
    template <class R>
    static bool IsRectInRect(const R& outer, const R& inner)
    {
        return outer.left() <= inner.left() && outer.right() >= inner.right() && outer.top() <= inner.top()
            && outer.bottom() >= inner.bottom();
    }
};
