/*
 * Runs DataTable's rxInit and then Group's, stops at the first status other than Ok and returns
 * it.
 */
#include "cad/data/DataClasses.h"

#include "cad/data/DataTable.h"
#include "cad/data/Group.h"

#include <initializer_list>

namespace cad {

Status registerDataClasses() {
    for (Status (*init)() : std::initializer_list<Status (*)()>{&DataTable::rxInit, &Group::rxInit}) {
        const Status status = init();
        if (status != Status::Ok)
            return status;
    }
    return Status::Ok;
}

} // namespace cad
