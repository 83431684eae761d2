#pragma once
// Object ids and handles. An id names one object slot of one database for the database's whole
// life; a handle is the object's persistent number inside its database, written as hex text.

#include <compare>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace cad {

class Database;
class DbObject;
struct ObjectSlot;

class Handle {
public:
    constexpr Handle() = default;
    constexpr explicit Handle(std::uint64_t value) : m_value(value) {}
    constexpr std::uint64_t value() const { return m_value; }
    constexpr bool isNull() const { return m_value == 0; }
    // Upper-case hex without leading zeros, as the host writes handles ("1F").
    std::string text() const;
    // Parses hex text; anything that is not 1 to 16 hex digits gives the null handle.
    static Handle fromText(std::string_view text);
    constexpr auto operator<=>(const Handle&) const = default;

private:
    std::uint64_t m_value = 0;
};

class ObjectId {
public:
    constexpr ObjectId() noexcept : m_slot(nullptr) {}
    constexpr explicit ObjectId(ObjectSlot* slot) noexcept : m_slot(slot) {}

    constexpr bool isNull() const { return m_slot == nullptr; }
    // True when the id names an object that exists (possibly erased).
    bool isValid() const;
    bool isErased() const;
    Handle handle() const;
    Database* database() const;
    ObjectSlot* slot() const { return m_slot; }
    // The id as an integer and back, for carrying an id where only an integer fits (a message
    // parameter); the integer of the null id is 0.
    std::intptr_t asInt() const { return reinterpret_cast<std::intptr_t>(m_slot); }
    static ObjectId fromInt(std::intptr_t value) { return ObjectId(reinterpret_cast<ObjectSlot*>(value)); }

    constexpr bool operator==(const ObjectId&) const = default;
    auto operator<=>(const ObjectId& other) const { return std::compare_three_way()(m_slot, other.m_slot); }

    static const ObjectId kNull;

private:
    ObjectSlot* m_slot;
};

inline constexpr ObjectId ObjectId::kNull{};

} // namespace cad

template <> struct std::hash<cad::ObjectId> {
    std::size_t operator()(const cad::ObjectId& id) const noexcept { return std::hash<void*>()(id.slot()); }
};
