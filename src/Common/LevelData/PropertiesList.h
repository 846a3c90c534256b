#pragma once

#include <memory>
#include <vector>

#include <pugixml.hpp>

#include "Common/Interfaces/IDeleteable.h"
#include "Common/LevelData/XmlValues.h"

// A list of per-cell entries read from one element of a level file, in file order; each
// child is one entry whatever its name. The five lists of the level model build on it.
template <class Record>
class PropertiesList : public IDeleteable {
public:
    int Count() const { return static_cast<int>(mList.size()); }
    void Delete() override
    {
        for (auto& record : mList) record->Delete();
        mList.clear();
    }

protected:
    // Returns the list element (empty when absent).
    pugi::xml_node ReadList(const pugi::xml_node& level, const char* element)
    {
        mList.clear();
        pugi::xml_node list = XmlValues::Root(level).child(element);
        for (pugi::xml_node entry = list.first_child(); entry; entry = entry.next_sibling()) {
            if (entry.type() != pugi::node_element) continue;
            auto record = std::make_shared<Record>();
            record->Init(entry);
            mList.push_back(std::move(record));
        }
        return list;
    }

    // The first entry of cell (x, y) in file order, or null.
    std::shared_ptr<Record> Find(int x, int y) const
    {
        for (const auto& record : mList) {
            if (record->LevelX() == x && record->LevelY() == y) return record;
        }
        return nullptr;
    }

    std::vector<std::shared_ptr<Record>> mList;
};
