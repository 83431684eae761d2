/*
 * Both overloads hand their ids straight to KQT::DelObj.
 */
#include "toolkit/PubCom.h"

#include "toolkit/KQT.h"

#include <utility>

void PubCom::del(cad::ObjectIdArray ids) {
    KQT::DelObj(std::move(ids));
}

void PubCom::del(cad::ObjectId id) {
    KQT::DelObj(id);
}
