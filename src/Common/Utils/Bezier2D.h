#pragma once

#include <utility>
#include <vector>

#include "Common/Interfaces/IDeleteable.h"
#include "Common/Utils/MathFunctions.h"

// A Bezier curve of 1 to 21 control points. Flights build one curve, move its points per
// flight and sample it every frame.
class Bezier2D : public IDeleteable {
public:
    void AddPivotPointPos(double x, double y) { mPivotPoints.emplace_back(x, y); }
    void ResetPivotPoint(int i, double x, double y) { mPivotPoints.at(static_cast<size_t>(i)) = {x, y}; }
    double GetPivotPointX(int i) const { return mPivotPoints.at(static_cast<size_t>(i)).first; }
    double GetPivotPointY(int i) const { return mPivotPoints.at(static_cast<size_t>(i)).second; }
    int CountPivotPoints() const { return static_cast<int>(mPivotPoints.size()); }

    // The curve point at t; t >= 1 gives the last control point exactly.
    template <class P>
    void Pos(double t, P& out) const
    {
        const auto& first = mPivotPoints.at(0);
        if (t <= 0) {
            out.x = first.first;
            out.y = first.second;
            return;
        }
        const int m = CountPivotPoints();
        if (t >= 1) {
            out.x = mPivotPoints[m - 1].first;
            out.y = mPivotPoints[m - 1].second;
            return;
        }
        double x = 0;
        double y = 0;
        for (int k = 0; k < m; ++k) {
            const double weight = MathFunctions::BernsteinPolynomial(m - 1, k, t);
            x += weight * mPivotPoints[k].first;
            y += weight * mPivotPoints[k].second;
        }
        out.x = x;
        out.y = y;
    }

    void Delete() override
    {
        mPivotPoints.clear();
        mPivotPoints.shrink_to_fit();
    }

private:
    std::vector<std::pair<double, double>> mPivotPoints;
};
