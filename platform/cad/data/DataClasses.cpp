#include "cad/data/DataClasses.h"

#include "cad/data/DataTable.h"
#include "cad/data/Group.h"

namespace cad {

Status registerDataClasses() {
    for (Status (*init)() : {&DataTable::rxInit, &Group::rxInit}) {
        const Status status = init();
        if (status != Status::Ok)
            return status;
    }
    return Status::Ok;
}

} // namespace cad
