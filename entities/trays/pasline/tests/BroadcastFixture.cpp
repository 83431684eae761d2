/*
 * Sets count, modes, snapping, scale, weight, the two types and the label flag away from their
 * defaults. It calls updatepts only after every field is set.
 */
#include "BroadcastFixture.h"

namespace testsupport {

std::unique_ptr<FCPASLine> unusualBroadcastLine(cad::ObjectId speaker, cad::ObjectId box) {
    auto line = std::make_unique<FCPASLine>(cad::Point3dArray{{0, 0, 0}, {7000, 2000, 0}, {7000, 6000, 0}});
    line->m_speaker = speaker;
    line->m_box = box;
    line->count = 3;
    line->SMODE = 0;
    line->EMODE = 2;
    line->m_auto = false;
    line->reserved = 4;
    line->scale = 1.5;
    line->IFMOVWBLK = false;
    line->MOVEDIS = 450;
    line->LINEWEIGHT = 20;
    line->LTYPE = "RVV 2*1.5 铜芯";
    line->GTYPE = "SC25";
    line->IFSHOWLEN = false;
    line->updatepts();
    return line;
}

} // namespace testsupport
