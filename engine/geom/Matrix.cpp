/*
 * Composes, inverts and exports 2D affine transforms; the methods that compute several fields from
 * each other go through setTo(), which takes copies, so the old values stay readable until all six
 * results exist.
 */
#include "engine/geom/Matrix.h"

#include <cmath>

namespace engine {

// The translation scales too: tx 5 with sx 2 becomes 10.
void Matrix::scale(float sx, float sy) {
    a *= sx; b *= sy; c *= sx; d *= sy; tx *= sx; ty *= sy;
}

void Matrix::rotate(float radians) {
    float cs = std::cos(radians), sn = std::sin(radians);
    concat(Matrix(cs, sn, -sn, cs, 0, 0));
}

void Matrix::concat(const Matrix& m) {
    setTo(m.a * a + m.c * b, m.b * a + m.d * b,
          m.a * c + m.c * d, m.b * c + m.d * d,
          m.a * tx + m.c * ty + m.tx, m.b * tx + m.d * ty + m.ty);
}

void Matrix::prepend(const Matrix& m) {
    setTo(a * m.a + c * m.b, b * m.a + d * m.b,
          a * m.c + c * m.d, b * m.c + d * m.d,
          a * m.tx + c * m.ty + tx, b * m.tx + d * m.ty + ty);
}

bool Matrix::invert() {
    float det = a * d - b * c;
    if (det == 0.0f || !std::isfinite(det)) return false;
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // Undoes the translation in inverted space: for a pure scale of 2 with tx 10, ia is 0.5 and
    // itx is -5.
    float itx = -(ia * tx + ic * ty), ity = -(ib * tx + id * ty);
    setTo(ia, ib, ic, id, itx, ity);
    return true;
}

void Matrix::toMatrix4(float o[16]) const {
    o[0] = a;  o[1] = b;  o[2] = 0; o[3] = 0;
    o[4] = c;  o[5] = d;  o[6] = 0; o[7] = 0;
    o[8] = 0;  o[9] = 0;  o[10] = 1; o[11] = 0;
    o[12] = tx; o[13] = ty; o[14] = 0; o[15] = 1;
}

} // namespace engine
