#pragma once
// Fields that few objects set, kept out of the object until one of them is set: the object holds
// one pointer, null while every field holds its default, so that a drawing of many objects does
// not carry them all. `Fields` is a struct whose members' initialisers are the defaults and whose
// == compares them.

#include <memory>
#include <utility>

namespace cad {

template <class Fields> class RareFields {
public:
    // The fields, their defaults when none is set.
    const Fields& get() const { return m_fields ? *m_fields : defaults(); }
    // The fields to change, made with their defaults when none was set; settle() afterwards.
    Fields& edit() {
        if (!m_fields)
            m_fields = std::make_unique<Fields>();
        return *m_fields;
    }
    // Lets the fields go again when they all hold their defaults.
    void settle() {
        if (m_fields && *m_fields == defaults())
            m_fields.reset();
    }
    // Sets every field at once; nothing is kept when they hold the defaults.
    void set(Fields values) {
        if (values == defaults())
            m_fields.reset();
        else
            edit() = std::move(values);
    }
    bool isSet() const { return m_fields != nullptr; }

private:
    static const Fields& defaults() {
        static const Fields values{};
        return values;
    }

    std::unique_ptr<Fields> m_fields;
};

} // namespace cad
