/*
 * Declares the records for walls, fires, moles, foxes and gingers that need data beyond their item
 * code. A shared base holds the cell, and each record's Init fills it from one XML entry along
 * with its own values. Getters give the zero defaults until Init has run.
 */
#pragma once

#include <pugixml.hpp>

#include "Common/Interfaces/IDeleteable.h"

// The cell of one per-cell entry of a level file.
class CellProperties : public IDeleteable {
public:
    int LevelX() const { return mLevelX; }
    int LevelY() const { return mLevelY; }
    void Delete() override {}

protected:
    // For the Init of the derived records, which call it before reading their own attributes.
    void InitCell(const pugi::xml_node& entry);

    // Column and row, counted from 0.
    int mLevelX = 0;
    int mLevelY = 0;
};

class WallProperties : public CellProperties {
public:
    static constexpr int MAX_LAYERS = 3;
    void Init(const pugi::xml_node& entry);
    int Layers() const { return mLayers; }

private:
    int mLayers = 0;
};

class FireProperties : public CellProperties {
public:
    static constexpr int MAX_LAYERS = 3;
    void Init(const pugi::xml_node& entry);
    // The number of layers, despite the singular field name; 1 to MAX_LAYERS after Init.
    int Layers() const { return mLayer; }
    int Counter() const { return mCounter; }

private:
    int mLayer = 0;
    int mCounter = 0;
};

class MoleProperties : public CellProperties {
public:
    void Init(const pugi::xml_node& entry);
    // At least 1 after Init.
    int Counter() const { return mCounter; }

private:
    int mCounter = 0;
};

class FoxProperties : public CellProperties {
public:
    void Init(const pugi::xml_node& entry);
    int Counter() const { return mCounter; }
    // Direction::LEFT or Direction::RIGHT.
    int RotateDirection() const { return mDirection; }

private:
    int mCounter = 0;
    int mDirection = 0;
};

// Has no values of its own: the entry only says that this cell has a ginger.
class GingerProperties : public CellProperties {
public:
    void Init(const pugi::xml_node& entry) { InitCell(entry); }
};
