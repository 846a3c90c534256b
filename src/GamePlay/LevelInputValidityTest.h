#pragma once

// Refuses a level whose animals could act on one cell from two sides, or that holds two
// hamsters of one kind.
class LevelInputValidityTest {
public:
    LevelInputValidityTest() = delete;
    static void Test();
};
