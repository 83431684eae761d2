/*
 * Only while a mirror that keeps texts readable is on does the constructor map anything: it
 * records each multi-column text's first text and each of its columns found in the set to the one
 * transform columnsTransform gives for their whole text. of() looks an entity up in that map and
 * otherwise gives back the command's own transform.
 */
#include "hostapp/commands/ColumnTextTransforms.h"

#include "cad/ObjectPtr.h"
#include "cad/entities/MText.h"
#include "cad/entities/MTextLinkedColumns.h"
#include "cad/entities/ReadableMirroring.h"

#include <set>
#include <vector>

namespace cad {

ColumnTextTransforms::ColumnTextTransforms(const ObjectIdArray& entities, const geom::Matrix3d& xform)
    : m_xform(xform) {
    // Other transforms take each column as they take any text.
    if (!ReadableMirroring::isOn() || !xform.isMirroring())
        return;
    const std::set<ObjectId> together(entities.begin(), entities.end());
    for (ObjectId id : entities) {
        ObjectPtr<MText> first(id, OpenMode::ForRead);
        if (!first)
            continue;
        ObjectIdArray columns;
        std::vector<TextBox> boxes;
        for (ObjectId column : linkedColumnTexts(*first)) {
            ObjectPtr<MText> text(column, OpenMode::ForRead);
            // A column outside the set gets no entry, and a text with none of its columns in the
            // set is skipped, so it keeps the plain transform.
            if (text && together.contains(column)) {
                columns.push_back(column);
                boxes.push_back(text->textBox());
            }
        }
        if (columns.empty())
            continue;
        const geom::Matrix3d whole = columnsTransform(xform, first->textBox(), boxes);
        m_columnTexts[id] = whole;
        for (ObjectId column : columns)
            m_columnTexts[column] = whole;
    }
}

const geom::Matrix3d& ColumnTextTransforms::of(ObjectId entity) const {
    const auto found = m_columnTexts.find(entity);
    return found == m_columnTexts.end() ? m_xform : found->second;
}

} // namespace cad
