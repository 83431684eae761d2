// KQT's drawing-object members.

#include "toolkit/KQT.h"

#include "cad/ObjectPtr.h"

void KQT::DelObj(cad::ObjectId id) {
    // An id that does not open for write is passed over without a report.
    cad::ObjectPtr<cad::DbObject> object(id, cad::OpenMode::ForWrite);
    if (object)
        object->erase();
}

void KQT::DelObj(cad::ObjectIdArray ids) {
    for (cad::ObjectId id : ids)
        DelObj(id);
}
