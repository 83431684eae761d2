#include "cad/ObjectArena.h"

#include "cad/RoomForOne.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <new>

namespace cad {

struct ObjectArena::Block {
    char* start = nullptr;
    std::size_t bytes = 0;
    // Objects made in the block and not yet deleted.
    std::size_t live = 0;
    // Null once the arena is gone: the block goes with its last object.
    ObjectArena* owner = nullptr;
};

namespace {

// A drawing's first block is small, so that the many small drawings of a session (side databases,
// clipboard copies) take little; each next one is twice as large, up to a huge page, which the
// kernel is asked to back with one page instead of five hundred.
constexpr std::size_t kFirstBlockBytes = std::size_t{64} << 10;
constexpr std::size_t kLargestBlockBytes = std::size_t{2} << 20;

thread_local ObjectArena* t_current = nullptr;

// Every block of every arena by its start, so that a deleted object's memory is found to be a
// block's (or the heap's) by its address alone. Never destroyed: objects may outlive the statics.
std::map<std::uintptr_t, ObjectArena::Block*>& blocks() {
    static auto* all = new std::map<std::uintptr_t, ObjectArena::Block*>;
    return *all;
}

// Made as the platform loads: an object's delete, which looks its memory up, never allocates.
[[maybe_unused]] const bool kBlocksMade = (blocks(), true);

ObjectArena::Block* blockHolding(const void* memory) {
    auto& all = blocks();
    if (all.empty())
        return nullptr;
    const auto address = reinterpret_cast<std::uintptr_t>(memory);
    auto after = all.upper_bound(address);
    if (after == all.begin())
        return nullptr;
    ObjectArena::Block* block = std::prev(after)->second;
    return address < reinterpret_cast<std::uintptr_t>(block->start) + block->bytes ? block : nullptr;
}

void freeBlock(ObjectArena::Block* block) {
    blocks().erase(reinterpret_cast<std::uintptr_t>(block->start));
    std::free(block->start);
    delete block;
}

constexpr std::size_t roundUp(std::size_t size, std::size_t step) {
    return (size + step - 1) / step * step;
}

} // namespace

ObjectArena::Scope::Scope(ObjectArena& arena) : m_previous(t_current) {
    t_current = &arena;
}

ObjectArena::Scope::~Scope() {
    t_current = m_previous;
}

ObjectArena::~ObjectArena() {
    clear();
}

void ObjectArena::clear() {
    for (Block* block : m_blocks) {
        if (block->live == 0)
            freeBlock(block);
        else
            block->owner = nullptr;
    }
    m_blocks.clear();
    m_freePlaces.fill(nullptr);
    m_next = m_end = nullptr;
}

void* ObjectArena::allocateInScope(std::size_t size) {
    return t_current ? t_current->allocate(size) : nullptr;
}

void* ObjectArena::allocate(std::size_t size) {
    const std::size_t bytes = roundUp(std::max<std::size_t>(size, 1), kAlignment);
    if (bytes > kLargestObject)
        return nullptr;
    void*& freePlace = m_freePlaces[bytes / kAlignment];
    if (freePlace) {
        void* place = freePlace;
        freePlace = *static_cast<void**>(place);
        ++blockHolding(place)->live;
        return place;
    }
    if (static_cast<std::size_t>(m_end - m_next) < bytes && !newBlock())
        return nullptr;
    void* place = m_next;
    m_next += bytes;
    ++m_blocks.back()->live;
    return place;
}

ObjectArena::Block* ObjectArena::newBlock() {
    const std::size_t bytes =
        m_blocks.empty() ? kFirstBlockBytes : std::min(m_blocks.back()->bytes * 2, kLargestBlockBytes);
    // Aligned to its own size, so that a huge page can back a block of that size.
    void* memory = std::aligned_alloc(bytes, bytes);
    if (!memory)
        return nullptr;
    if (bytes == kLargestBlockBytes)
        madvise(memory, bytes, MADV_HUGEPAGE);
    // Noted by address and in the arena's list, or not at all when either runs short.
    std::unique_ptr<Block> made;
    try {
        made.reset(new Block{static_cast<char*>(memory), bytes, 0, this});
        makeRoomForOne(m_blocks);
        blocks().emplace(reinterpret_cast<std::uintptr_t>(made->start), made.get());
    } catch (...) {
        std::free(memory);
        throw;
    }
    Block* block = made.release();
    m_blocks.push_back(block);
    m_next = block->start;
    m_end = block->start + bytes;
    return block;
}

bool ObjectArena::release(void* memory, std::size_t size) {
    Block* block = blockHolding(memory);
    if (!block)
        return false;
    --block->live;
    if (ObjectArena* owner = block->owner) {
        void*& freePlace =
            owner->m_freePlaces[roundUp(std::max<std::size_t>(size, 1), kAlignment) / kAlignment];
        *static_cast<void**>(memory) = freePlace;
        freePlace = memory;
    } else if (block->live == 0) {
        freeBlock(block);
    }
    return true;
}

} // namespace cad
