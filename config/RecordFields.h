#pragma once
// A configuration record's conversions, walked over its one declaration (`void
// items(trelmo::RecordItems&)`, see toolkit/RecordItems.h): the record's text (every item it holds
// followed by ";"), reading that text back, the SQLite row (every item) and reading a row back, each
// item in the text form of toolkit/FieldForm.h (reals with the item's decimals). A table's columns
// are its items' keys. Items marked `rowOnly` are kept in the row and left out of the text.

#include "config/RecordText.h"
#include "toolkit/FieldForm.h"
#include "toolkit/RecordItems.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

namespace lunmar {

namespace recordfields {

// A walk over the items that travel as text (toolkit/FieldForm.h): `Visitor::visitText(member,
// item)` is called with each such member. A configuration record declares no other kind.
template <class Visitor> class EachTextItem : public trelmo::EachItem<EachTextItem<Visitor>> {
public:
    template <class T> void visit(T&& value, const trelmo::Item& item) {
        auto& member = trelmo::memberOf(value);
        if constexpr (trelmo::kHasTextForm<std::remove_reference_t<decltype(member)>>)
            static_cast<Visitor&>(*this).visitText(member, item);
    }
};

// The number of items a record declares and of those its text holds.
class ItemCounts : public EachTextItem<ItemCounts> {
public:
    template <class T> void visitText(T&, const trelmo::Item& item) {
        ++all;
        inText += item.rowOnly ? 0 : 1;
    }
    std::size_t all = 0;
    std::size_t inText = 0;
};

// The texts of the items, in declaration order: every item, or only those the record's text holds.
class ItemTexts : public EachTextItem<ItemTexts> {
public:
    explicit ItemTexts(bool rowOnlyToo) : m_rowOnlyToo(rowOnlyToo) {}
    template <class T> void visitText(T& member, const trelmo::Item& item) {
        if (m_rowOnlyToo || !item.rowOnly)
            texts.push_back(trelmo::itemText(member, item));
    }
    cad::StringArray texts;

private:
    bool m_rowOnlyToo;
};

// Sets the items in declaration order from the texts, as far as the texts go.
class ItemsFromTexts : public EachTextItem<ItemsFromTexts> {
public:
    explicit ItemsFromTexts(const cad::StringArray& texts) : m_texts(texts) {}
    template <class T> void visitText(T& member, const trelmo::Item& item) {
        if (set < m_texts.size())
            member = trelmo::itemFromText<T>(m_texts[set++], item);
    }
    std::size_t set = 0;

private:
    const cad::StringArray& m_texts;
};

// The items' keys, in declaration order.
class ItemKeys : public EachTextItem<ItemKeys> {
public:
    template <class T> void visitText(T&, const trelmo::Item& item) { keys.emplace_back(item.key); }
    cad::StringArray keys;
};

} // namespace recordfields

// What a text with more pieces than the record's items does.
enum class ExtraPieces {
    // It gives no record: the record stays as it was.
    Refused,
    // The pieces after the items are passed over.
    Ignored,
};

class RecordFields {
public:
    // `moreSeparators`: characters besides ";", "|" and line breaks that no text item may hold.
    constexpr explicit RecordFields(ExtraPieces extra = ExtraPieces::Refused,
                                    std::string_view moreSeparators = {})
        : extra_(extra), moreSeparators_(moreSeparators) {}

    // class2str: the items the text holds, each followed by ";", into `text`; an item that has no
    // place in a text refuses the record (see recordtext::format).
    template <class Record> std::string writeText(const Record& record, std::string& text) const {
        recordfields::ItemTexts texts(false);
        trelmo::itemsOf(record)(texts);
        return recordtext::format(texts.texts, text, moreSeparators_);
    }

    // str2class: a text with a piece for every item it holds (and, unless further pieces are
    // ignored, none beyond the items) sets the items from its pieces in declaration order, so the
    // row-only items, which come last, from the pieces after those; one whose piece the text lacks
    // keeps its value. Any other text changes nothing. Returns the number of items set (0 for a
    // text that changed nothing).
    template <class Record> std::size_t readText(Record& record, const std::string& text) const {
        const cad::StringArray pieces = recordtext::pieces(text);
        recordfields::ItemCounts counts;
        record.items(counts);
        if (pieces.size() < counts.inText || (extra_ == ExtraPieces::Refused && pieces.size() > counts.all))
            return 0;
        recordfields::ItemsFromTexts reader(pieces);
        record.items(reader);
        return reader.set;
    }

    // class2db: every item, in column order.
    template <class Record> cad::StringArray writeRow(const Record& record) const {
        recordfields::ItemTexts texts(true);
        trelmo::itemsOf(record)(texts);
        return texts.texts;
    }

    // db2class: every item from its cell; a cell the row lacks reads as an empty text (0 for a
    // number), and cells beyond the items are passed over.
    template <class Record> void readRow(Record& record, const cad::StringArray& row) const {
        recordfields::ItemCounts counts;
        record.items(counts);
        const cad::StringArray cells = recordtext::cells(row, counts.all);
        recordfields::ItemsFromTexts reader(cells);
        record.items(reader);
    }

    // The table's column names: every item's key (each item of a table row names its column).
    template <class Record> static cad::StringArray columnNames() {
        recordfields::ItemKeys keys;
        Record().items(keys);
        return keys.keys;
    }

private:
    ExtraPieces extra_;
    std::string_view moreSeparators_;
};

} // namespace lunmar
