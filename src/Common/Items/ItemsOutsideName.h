#pragma once

// The outside name of every item code: element names of the item-type table, stems of
// the spawn weights and names of resource goals in level files.
class ItemsOutsideName {
public:
    ItemsOutsideName() = delete;

    // Null for INVALID_ITEM and for any number outside 1..39.
    static const char* ItemOutsideName(int type);
};
