#pragma once

#include <memory>
#include <vector>

class CDrawObject;

// What the edit view asks of its frame for copy and paste: the frame's list of copied drawing objects,
// which owns them.
class ObjectClipboard {
public:
    virtual ~ObjectClipboard() = default;
    // The copied objects, in the order they were copied.
    virtual std::vector<std::unique_ptr<CDrawObject>>& GetClipboardObjects() = 0;
};
