#include "config/EntDB.h"

#include "os/NumberText.h"

namespace {

// The number in front of the name's first "-" (the whole name without one); 0 without digits.
void showIdFromName(EntDB& block) {
    block.BSHOWID = os::parseInt(block.BBNAME.substr(0, block.BBNAME.find('-')));
}

} // namespace

std::string EntDB::class2str() {
    return fieldTable().writeText(*this, text);
}

void EntDB::str2class() {
    fieldTable().readText(*this, text);
}

void EntDB::db2class() {
    fieldTable().readRow(*this, row);
}

cad::StringArray EntDB::class2db() {
    return row = fieldTable().writeRow(*this);
}

const lunmar::RecordFields<EntDB>& EntDB::fieldTable() {
    using lunmar::field;
    static constexpr lunmar::RecordField<EntDB> fields[] = {
        field<&EntDB::BSYJC>("BSYJC"),
        field<&EntDB::BBNAME>("BBNAME"),
        field<&EntDB::BLNAME>("BLNAME"),
        field<&EntDB::BUNIT>("BUNIT"),
        field<&EntDB::BSMODE>("BSMODE"),
        field<&EntDB::BPLNOTE>("BPLNOTE"),
        field<&EntDB::BPLMODE>("BPLMODE"),
        field<&EntDB::BMOVEQ>("BMOVEQ"),
        field<&EntDB::BSHOWID>("BSHOWID").rowOnly(showIdFromName),
        field<&EntDB::BSHOWH>("BSHOWH").rowOnly(),
        field<&EntDB::BSHOWA>("BSHOWA").rowOnly(),
    };
    // A text may carry the row-only fields after its own; pieces beyond them are passed over.
    static constexpr lunmar::RecordFields<EntDB> table(fields, lunmar::ExtraPieces::Ignored);
    return table;
}
