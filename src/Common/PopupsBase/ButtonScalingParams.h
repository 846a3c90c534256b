/*
 * Holds four independent offsets, one per axis and state, each read back exactly as last set;
 * nothing here clamps them or applies them to a button.
 */
#pragma once

// Scale offsets added to a button's base scale in the hover and down states.
class ButtonScalingParams {
public:
    // With the defaults, a button of base scale 1 goes to 1.05 on hover and to 0.95 while down. A
    // negative offset shrinks, and explicit keeps a lone number from turning into a set of
    // offsets.
    explicit ButtonScalingParams(double onHoverScalingX = 0.05, double onHoverScalingY = 0.05,
                                 double onDownScalingX = -0.05, double onDownScalingY = -0.05)
        : mOnHoverScalingX(onHoverScalingX), mOnHoverScalingY(onHoverScalingY), mOnDownScalingX(onDownScalingX),
          mOnDownScalingY(onDownScalingY)
    {
    }
    virtual ~ButtonScalingParams() = default;

    double OnHoverScalingX() const { return mOnHoverScalingX; }
    void OnHoverScalingX(double value) { mOnHoverScalingX = value; }
    double OnHoverScalingY() const { return mOnHoverScalingY; }
    void OnHoverScalingY(double value) { mOnHoverScalingY = value; }
    double OnDownScalingX() const { return mOnDownScalingX; }
    void OnDownScalingX(double value) { mOnDownScalingX = value; }
    double OnDownScalingY() const { return mOnDownScalingY; }
    void OnDownScalingY(double value) { mOnDownScalingY = value; }

private:
    double mOnHoverScalingX;
    double mOnHoverScalingY;
    double mOnDownScalingX;
    double mOnDownScalingY;
};
