#pragma once

#include "engine/geom/Point.h"

namespace engine {

// A 2D affine transform mapping (x, y) to (a x + c y + tx, b x + d y + ty).
struct Matrix {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

    Matrix() = default;
    Matrix(float pa, float pb, float pc, float pd, float ptx, float pty)
        : a(pa), b(pb), c(pc), d(pd), tx(ptx), ty(pty) {}

    void identity() { *this = Matrix(); }
    void setTo(float pa, float pb, float pc, float pd, float ptx, float pty) {
        a = pa; b = pb; c = pc; d = pd; tx = ptx; ty = pty;
    }
    // Each of these applies the new step after the current transform.
    void translate(float dx, float dy) { tx += dx; ty += dy; }
    void scale(float sx, float sy);
    void rotate(float radians);
    // this = this followed by other.
    void concat(const Matrix& other);
    // this = other followed by this.
    void prepend(const Matrix& other);
    // False (and unchanged) for a singular matrix.
    bool invert();

    Point transformPoint(float x, float y) const { return Point(a * x + c * y + tx, b * x + d * y + ty); }
    Point transformPoint(const Point& p) const { return transformPoint(p.x, p.y); }
    Point deltaTransformPoint(float x, float y) const { return Point(a * x + c * y, b * x + d * y); }

    // Column-major 4x4 for GLSL mat4 uniforms.
    void toMatrix4(float out[16]) const;

    bool operator==(const Matrix&) const = default;
};

} // namespace engine
