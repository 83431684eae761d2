#pragma once
// The one declaration of a configuration record's fields. A record lists its fields once, in column
// order (name, member, text form), and its four conversions walk that list: the record's text (every
// field it writes followed by ";"), reading that text back, the SQLite row (every field) and reading a
// row back. The names are the table's column names.

#include "config/RecordText.h"
#include "toolkit/FieldForm.h"

#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace lunmar {

template <class Record> struct RecordField {
    // The table's column of the field.
    const char* name;
    std::string (*write)(const Record&);
    void (*read)(Record&, const std::string&);
    // Whether the record's text writes the field. A field only its row writes is read from a text
    // that still has the piece; a text without it runs `whenTextLacksIt`, or keeps the value.
    bool inText = true;
    void (*whenTextLacksIt)(Record&) = nullptr;

    // The same field, written to the row only; `rule` (when given) sets it from the fields read
    // before it when a text lacks its piece.
    constexpr RecordField rowOnly(void (*rule)(Record&) = nullptr) const {
        RecordField field = *this;
        field.inText = false;
        field.whenTextLacksIt = rule;
        return field;
    }
};

namespace recordfields {

template <class> struct MemberOf;
template <class Record, class T> struct MemberOf<T Record::*> {
    using RecordType = Record;
    using Type = T;
};

} // namespace recordfields

// The field of `member`, named `name`, in the text form its type gives (or `Form`).
template <auto member,
          class Form = trelmo::FieldForm<typename recordfields::MemberOf<decltype(member)>::Type>>
constexpr RecordField<typename recordfields::MemberOf<decltype(member)>::RecordType> field(const char* name) {
    using Record = typename recordfields::MemberOf<decltype(member)>::RecordType;
    return {name, [](const Record& record) { return Form::write(record.*member); },
            [](Record& record, const std::string& text) { record.*member = Form::read(text); }};
}

// What a text with more pieces than the record's fields does.
enum class ExtraPieces {
    // It gives no record: the record stays as it was.
    Refused,
    // The pieces after the fields are passed over.
    Ignored,
};

template <class Record> class RecordFields {
public:
    // `moreSeparators`: characters besides ";", "|" and line breaks that no text field may hold.
    constexpr RecordFields(std::span<const RecordField<Record>> fields,
                           ExtraPieces extra = ExtraPieces::Refused, std::string_view moreSeparators = {})
        : fields_(fields), extra_(extra), moreSeparators_(moreSeparators) {}

    // class2str: the fields the text writes, each followed by ";", into `text`; a field that has no
    // place in a text refuses the record (see recordtext::format).
    std::string writeText(const Record& record, std::string& text) const {
        cad::StringArray pieces;
        for (const RecordField<Record>& field : fields_) {
            if (field.inText)
                pieces.push_back(field.write(record));
        }
        return recordtext::format(pieces, text, moreSeparators_);
    }

    // str2class: a text with a piece for every field it writes (and, unless further pieces are
    // ignored, none beyond the fields) sets the fields from them. Row-only fields, which come last,
    // are read from the pieces after those; one whose piece the text lacks keeps its value or takes
    // its rule. Any other text changes nothing.
    void readText(Record& record, const std::string& text) const {
        const cad::StringArray pieces = recordtext::pieces(text);
        if (pieces.size() < textFieldCount() ||
            (extra_ == ExtraPieces::Refused && pieces.size() > fields_.size()))
            return;
        for (std::size_t index = 0; index < fields_.size(); ++index) {
            if (index < pieces.size())
                fields_[index].read(record, pieces[index]);
            else if (fields_[index].whenTextLacksIt != nullptr)
                fields_[index].whenTextLacksIt(record);
        }
    }

    // class2db: every field, in column order.
    cad::StringArray writeRow(const Record& record) const {
        cad::StringArray row;
        for (const RecordField<Record>& field : fields_)
            row.push_back(field.write(record));
        return row;
    }

    // db2class: every field from its cell; a cell the row lacks reads as an empty text (0 for a
    // number), and cells beyond the fields are passed over.
    void readRow(Record& record, const cad::StringArray& row) const {
        const cad::StringArray cells = recordtext::cells(row, fields_.size());
        for (std::size_t index = 0; index < fields_.size(); ++index)
            fields_[index].read(record, cells[index]);
    }

    // The table's column names.
    cad::StringArray columnNames() const {
        cad::StringArray names;
        for (const RecordField<Record>& field : fields_)
            names.emplace_back(field.name);
        return names;
    }

private:
    std::size_t textFieldCount() const {
        std::size_t count = 0;
        for (const RecordField<Record>& field : fields_)
            count += field.inText ? 1 : 0;
        return count;
    }

    std::span<const RecordField<Record>> fields_;
    ExtraPieces extra_;
    std::string_view moreSeparators_;
};

} // namespace lunmar
