#pragma once
// Room for one more element, made before a change that must not run short half way: an owner
// reserves the room to list an object before the database takes the object, so that listing it
// after cannot throw. The room grows geometrically, as push_back's would.

#include <algorithm>
#include <cstddef>
#include <vector>

namespace cad {

template <class T> void makeRoomForOne(std::vector<T>& elements) {
    if (elements.size() == elements.capacity())
        elements.reserve(std::max<std::size_t>(8, elements.capacity() * 2));
}

} // namespace cad
