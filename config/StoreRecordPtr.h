#pragma once
// A block record handed out by a lookup of the configuration store. It behaves as a pointer to the
// store's record (callers read and change the record in place) but never dangles: it finds its
// record again, by the block name it was looked up with, after the array has grown, shrunk or been
// sorted, and is null once no record of that name is left.

#include <cstddef>
#include <string>
#include <vector>

template <class Record> class StoreRecordPtr {
public:
    StoreRecordPtr() = default;
    StoreRecordPtr(std::nullptr_t) {}
    StoreRecordPtr(std::vector<Record>& records, std::size_t index)
        : m_records(&records), m_index(index), m_name(records[index].BBNAME) {}

    // The record now; null when the array holds no record of the name any more.
    Record* get() const {
        if (!m_records)
            return nullptr;
        std::vector<Record>& records = *m_records;
        if (m_index < records.size() && records[m_index].BBNAME == m_name)
            return &records[m_index];
        for (std::size_t index = 0; index < records.size(); ++index) {
            if (records[index].BBNAME == m_name) {
                m_index = index;
                return &records[index];
            }
        }
        return nullptr;
    }

    Record* operator->() const { return get(); }
    Record& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

private:
    std::vector<Record>* m_records = nullptr;
    mutable std::size_t m_index = 0;
    std::string m_name;
};
