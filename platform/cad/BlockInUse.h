#pragma once
// A block listed, for the life of a scope, among the blocks a thread is going through (drawing or
// transforming their entities), so that a block met again inside itself is gone through once. The
// block leaves the list on every way out, a throw (memory running out) included: a block left
// listed would never be drawn again on that thread.

#include "cad/ObjectId.h"

#include <algorithm>
#include <vector>

namespace cad {

class BlockInUse {
public:
    BlockInUse(std::vector<ObjectId>& inUse, ObjectId block)
        : m_inUse(inUse), m_taken(std::ranges::find(inUse, block) == inUse.end()) {
        if (m_taken)
            m_inUse.push_back(block);
    }
    ~BlockInUse() {
        if (m_taken)
            m_inUse.pop_back();
    }
    BlockInUse(const BlockInUse&) = delete;
    BlockInUse& operator=(const BlockInUse&) = delete;
    // False when the block was in use already.
    bool taken() const { return m_taken; }

private:
    std::vector<ObjectId>& m_inUse;
    bool m_taken;
};

} // namespace cad
