#pragma once
// Large blocks of memory that a drawing's objects are made in while the drawing is read, so that
// reading a hundred thousand objects costs a few block allocations instead of a hundred thousand
// heap allocations and the page faults of memory touched piecemeal. The database owns its arena
// and releases it with itself; an object deleted earlier gives its place back to the arena, and
// the next object of that size made in it takes the place. A block still holding objects when its
// arena goes (an object taken out of its drawing and kept by a caller) lives until the last of
// them is deleted. Objects are made in the arena of the scope open on the thread (DbObject's own
// operator new); outside such a scope they come from the heap. The drawing database is used from
// one thread at a time.

#include <array>
#include <cstddef>
#include <vector>

namespace cad {

class ObjectArena {
public:
    ObjectArena() = default;
    ~ObjectArena();
    ObjectArena(const ObjectArena&) = delete;
    ObjectArena& operator=(const ObjectArena&) = delete;

    // Objects made on this thread while the scope lasts are made in the arena.
    class Scope {
    public:
        explicit Scope(ObjectArena& arena);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        ObjectArena* m_previous;
    };

    // Memory for an object of `size` bytes from the arena of the open scope; null when no scope is
    // open or the object is too large for a block, and the caller takes it from the heap.
    static void* allocateInScope(std::size_t size);
    // Gives the memory of a deleted object of `size` bytes back to the arena it came from; false
    // when it came from no arena (the caller frees it to the heap).
    static bool release(void* memory, std::size_t size);

    // Gives up every block that holds no object any more; blocks still holding objects go with
    // their last one.
    void clear();

    // One block of memory (opaque outside the arena).
    struct Block;

private:
    // Places are kept in steps of the alignment every object gets.
    static constexpr std::size_t kAlignment = 16;
    static constexpr std::size_t kLargestObject = 1024;

    void* allocate(std::size_t size);
    Block* newBlock();

    std::vector<Block*> m_blocks;
    // Per size (in steps of kAlignment), the places given back, linked through their first bytes.
    std::array<void*, kLargestObject / kAlignment + 1> m_freePlaces{};
    char* m_next = nullptr;
    char* m_end = nullptr;
};

} // namespace cad
