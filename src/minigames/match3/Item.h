#pragma once
#include <string>

#include "engine/Component.h"

class Cell;

// A piece on the match-3 board. Its object is named after the cell it sits in,
// "Item_r{row}_c{column}", so that scripts and tests can find it.
class Item final : public engine::Component {
public:
    std::string type;  // the kind, set on the template; equal kinds match
    ::Cell* Cell = nullptr;

    // Records the cell that holds the item and renames the object after it.
    void SetCell(::Cell* cell);
    // Same kind as another item; never equal to none.
    bool IsEqual(const Item* other) const;

protected:
    void OnDestroy() override;
};
