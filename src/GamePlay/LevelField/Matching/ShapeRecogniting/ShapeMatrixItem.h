#pragma once

// The working record of one board cell in recognition: the unbroken runs of qualifying
// cells straight up, right, down and left of it, the cell itself not counted.
class ShapeMatrixItem {
public:
    int UpItems = 0;
    int RightItems = 0;
    int DownItems = 0;
    int LeftItems = 0;
    bool IsShapeItem = false;

    void Reset()
    {
        UpItems = RightItems = DownItems = LeftItems = 0;
        IsShapeItem = false;
    }

    // The cell count of the shape of that oriented type anchored here, 0 when it does not hold.
    int GetShapeSize(int type) const;
    bool IsOfShapeType(int type) const;

    int GetShapeSizeAsThreeVLine() const { return DownItems >= 2 ? 3 : 0; }
    int GetShapeSizeAsThreeHLine() const { return RightItems >= 2 ? 3 : 0; }
    int GetShapeSizeAsFourVLine() const { return DownItems >= 3 ? 4 : 0; }
    int GetShapeSizeAsFourHLine() const { return RightItems >= 3 ? 4 : 0; }
    int GetShapeSizeAsFiveVLine() const { return DownItems >= 4 ? 5 : 0; }
    int GetShapeSizeAsFiveHLine() const { return RightItems >= 4 ? 5 : 0; }
    int GetShapeSizeAsGLeftUp() const { return LeftItems >= 2 && UpItems >= 2 ? LeftItems + UpItems + 1 : 0; }
    int GetShapeSizeAsGRightUp() const { return RightItems >= 2 && UpItems >= 2 ? RightItems + UpItems + 1 : 0; }
    int GetShapeSizeAsGLeftDown() const { return LeftItems >= 2 && DownItems >= 2 ? LeftItems + DownItems + 1 : 0; }
    int GetShapeSizeAsGRightDown() const { return RightItems >= 2 && DownItems >= 2 ? RightItems + DownItems + 1 : 0; }
    int GetShapeSizeAsTDown() const { return LeftItems >= 1 && RightItems >= 1 && DownItems >= 2 ? LeftItems + RightItems + DownItems + 1 : 0; }
    int GetShapeSizeAsTRight() const { return UpItems >= 1 && DownItems >= 1 && RightItems >= 2 ? UpItems + DownItems + RightItems + 1 : 0; }
    int GetShapeSizeAsTUp() const { return LeftItems >= 1 && RightItems >= 1 && UpItems >= 2 ? LeftItems + RightItems + UpItems + 1 : 0; }
    int GetShapeSizeAsTLeft() const { return UpItems >= 1 && DownItems >= 1 && LeftItems >= 2 ? UpItems + DownItems + LeftItems + 1 : 0; }
    int GetShapeSizeAsCross() const
    {
        return UpItems >= 1 && DownItems >= 1 && LeftItems >= 1 && RightItems >= 1 ? UpItems + DownItems + LeftItems + RightItems + 1 : 0;
    }
};
