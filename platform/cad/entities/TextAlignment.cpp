// Where a text placed by its alignment point starts its base line.

#include "cad/entities/NormalPlane.h"
#include "cad/entities/Text.h"
#include "geom/Angles.h"

namespace cad {

Status Text::adjustAlignment() {
    const Status status = checkWritable();
    if (status != Status::Ok)
        return status;
    const Placement box = placement(m_text);
    m_position = box.baseLineStart(normal(), isBackwards(), isUpsideDown());
    return Status::Ok;
}

} // namespace cad
