#pragma once

// What the edit view asks of its frame: the display state chosen in the state selection box.
class StateSource {
public:
    virtual ~StateSource() = default;
    // The item value of the selected state row, -1 when no row is selected.
    virtual int GetSelectedStateBit() const = 0;
};
