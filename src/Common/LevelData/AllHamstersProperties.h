#pragma once

#include <array>

#include <pugixml.hpp>

#include "Common/Interfaces/IDeleteable.h"

// The columns in which hamsters come back and the hamster colours that may come back.
class AllHamstersProperties : public IDeleteable {
public:
    static constexpr int CAVES_COUNT = 8;

    void InitFromXML(const pugi::xml_node& level);
    // Tested against the eight flags, not the board width.
    bool IsColumnACave(int column) const;
    bool IsHamsterEnabled(int type) const;
    void Delete() override;

private:
    std::array<bool, CAVES_COUNT> mCaves{};
    std::array<bool, 6> mEnabled{};
};
