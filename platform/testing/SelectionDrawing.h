#pragma once
// The one drawing the selection tests select from, written to a file once and opened as the
// current document by every test: every basic entity kind, two entities of module classes this
// process does not know when it reads the file back (they come back as placeholders keeping their
// DXF names "TCH_WALL" and "KQNINSERT"), extended data of one application, layers with names that
// need escaping in patterns, layers that are off and frozen, an invisible entity and a line in
// paper space. Entities are known by name.
//
// Model space, in drawing order (world coordinates):
//   line        LINE (0,0)-(10,0)                 line2      LINE (0,5)-(10,5), layer WALLS, colour 1
//   circle      CIRCLE (20,0) r 2                 arc        ARC (30,0) r 2, upper half
//   polyline    LWPOLYLINE (40,0) bulge 1 (down to (45,-5)), (50,0), (50,10)
//   rect        closed LWPOLYLINE (120,0) (130,0) (130,10) (120,10)
//   point       POINT (60,0), layer A.B           text       TEXT "ABC" at (70,0), height 2.5
//   mtext       MTEXT at (80,10), layer A-B       insert     INSERT of KQBLOCK (a circle r 1) at
//                                                            (90,0), extended data of KQXDATA
//   wall        TCH_WALL (100,0)-(110,0), layer WALLS, extended data of KQXDATA
//   kqn         KQNINSERT at (140,0), extents (139,-1)-(141,1)
//   offline     LINE (0,20)-(10,20), layer OFFL (off)
//   frozenline  LINE (0,25)-(10,25), layer FRZ (frozen)
//   hidden      CIRCLE (20,20) r 1, invisible
// Paper space:
//   paperline   LINE (0,0)-(5,5)

#include "HostTest.h"
#include "cad/ResBuf.h"
#include "cad/Vocabulary.h"

#include <map>
#include <string>
#include <vector>

namespace testsupport {

class SelectionTest : public HostTest {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;

    cad::ObjectId id(const std::string& name) const;
    // The names of the ids, in their order ("?" for an id of no named entity).
    std::vector<std::string> names(const cad::ObjectIdArray& ids) const;
    // Runs a selection; on RTNORM `found` names its members in order, and the set is freed again.
    int selectNames(std::string_view mode, const cad::Point3dArray& points, const cad::ResBuf* filter,
                    std::vector<std::string>& found) const;

private:
    static std::string s_path;
    static std::map<std::string, cad::Handle> s_handles;
};

// The members of a selection in order (the set freed again); none when the selection found nothing.
cad::ObjectIdArray selectedIds(std::string_view mode, const cad::Point3dArray& points,
                               const cad::ResBuf* filter = nullptr);

// A selection filter of the items, each built on its own, so that an item the chain builder refuses
// fails the test by its code and the rest of the filter still stands.
cad::ResBufPtr chainOf(const std::vector<cad::RbItem>& items);

} // namespace testsupport
