// A module's class derived from the lightweight polyline answers the host's entity operations
// through its own overrides (grips and stretch points and their moves, snaps with the pick point,
// last point and view, a transformed copy, its save-as form, its erase notice, a colour kept apart
// from the entity's own) and calls the polyline's behaviour where it wants it. From inside its
// transform it opens a neighbour for write, erases it and runs a crossing selection.

#include "testing/Drawing.h"

#include "cad/ObjectPtr.h"
#include "cad/entities/Line.h"
#include "cad/entities/Polyline.h"
#include "cad/graphics/GraphicsRecorder.h"
#include "hostapp/selection/SelectionModes.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace cad;

// A run that adds its midpoint grip (moving it moves the whole run, moving an end moves that
// vertex), its stretch points are its vertices and stretching moves them as grips do; it keeps a colour of
// its own, draws nothing for a save in the older form and, while it moves, takes a neighbour out and looks at
// what crosses its old place.
class NeighbourRun : public Polyline {
    CAD_RX_DECLARE(NeighbourRun)
public:
    Status getGripPoints(std::vector<geom::Point3d>& points) const override {
        if (Status status = Polyline::getGripPoints(points); status != Status::Ok)
            return status;
        geom::Point3d start, end;
        getPointAt(0, start);
        getPointAt(1, end);
        points.push_back(start + (end - start) * 0.5);
        return Status::Ok;
    }
    Status moveGripPointsAt(const std::vector<int>& indices, const geom::Vector3d& offset) override {
        if (indices == std::vector<int>{static_cast<int>(numVerts())})
            return Polyline::transformBy(geom::Matrix3d::translation(offset));
        for (int index : indices) {
            geom::Point2d point;
            if (Status status = getPoint2dAt(index, point); status != Status::Ok)
                return status;
            setPointAt(index, {point.x + offset.x, point.y + offset.y});
        }
        return Status::Ok;
    }
    Status getStretchPoints(std::vector<geom::Point3d>& points) const override {
        return Polyline::getGripPoints(points);
    }
    Status getOsnapPoints(OsnapMode mode, int marker, const geom::Point3d& pick, const geom::Point3d& last,
                          const geom::Matrix3d& view, std::vector<geom::Point3d>& snaps,
                          std::vector<int>& geometryIds) const override {
        // Its own snap: the last point given, seen through the view's transform.
        if (mode == OsnapMode::Near) {
            snaps.push_back(last.transformedBy(view));
            geometryIds.push_back(marker);
            return Status::Ok;
        }
        return Polyline::getOsnapPoints(mode, marker, pick, last, view, snaps, geometryIds);
    }
    Status getTransformedCopy(const geom::Matrix3d& xform, Entity*& copy) const override {
        const Status status = Polyline::getTransformedCopy(xform, copy);
        if (status == Status::Ok)
            copy->setLinetypeScale(2);
        return status;
    }
    void saveAs(WorldDraw*, SaveType) const override {}
    Status subErase(bool erasing) override {
        erasedNotices.push_back(erasing);
        return Polyline::subErase(erasing);
    }
    Status setColorIndex(int index, bool subEntities) override {
        if (Status status = checkWritable(); status != Status::Ok)
            return status;
        ownColor = index;
        return subEntities ? Status::Ok : Polyline::setColorIndex(index, subEntities);
    }
    Status transformBy(const geom::Matrix3d& xform) override {
        if (database()) {
            ObjectPtr<Entity> other(neighbour, OpenMode::ForWrite);
            neighbourErase = other ? other->erase() : other.openStatus();
            other.close();
            geom::Point3d start, end;
            getPointAt(0, start);
            getPointAt(1, end);
            crossing = entitiesInRegion(*database(), windowRegion(start, end), true,
                                        *SelectionFilter::fromChain(nullptr));
        }
        return Polyline::transformBy(xform);
    }

    ObjectId neighbour;
    int ownColor = -1;
    std::vector<bool> erasedNotices;
    std::optional<Status> neighbourErase;
    ObjectIdArray crossing;
};
CAD_RX_DEFINE(NeighbourRun, Polyline, "NEIGHBOURRUN")

namespace {

template <class T> T* twoVertexRun(geom::Point2d from, geom::Point2d to) {
    auto* run = new T;
    run->addVertexAt(0, from);
    run->addVertexAt(1, to);
    return run;
}

class CustomEntityProtocol : public testsupport::WorkingDrawing {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(NeighbourRun::rxInit(), Status::Ok); }
    static void TearDownTestSuite() { NeighbourRun::rxUninit(); }
};

TEST_F(CustomEntityProtocol, TheHostReachesTheClassOverridesAndTheyReachTheBase) {
    NeighbourRun run;
    run.addVertexAt(0, {0, 0});
    run.addVertexAt(1, {10, 0});
    Entity& entity = run;

    std::vector<geom::Point3d> grips;
    ASSERT_EQ(entity.getGripPoints(grips), Status::Ok);
    EXPECT_EQ(grips, (std::vector<geom::Point3d>{{0, 0, 0}, {10, 0, 0}, {5, 0, 0}}));
    std::vector<geom::Point3d> stretch;
    ASSERT_EQ(entity.getStretchPoints(stretch), Status::Ok);
    EXPECT_EQ(stretch, (std::vector<geom::Point3d>{{0, 0, 0}, {10, 0, 0}}));

    ASSERT_EQ(entity.moveGripPointsAt({2}, {0, 3, 0}), Status::Ok);
    geom::Point3d start, end;
    run.getPointAt(0, start);
    run.getPointAt(1, end);
    EXPECT_EQ(start, (geom::Point3d{0, 3, 0}));
    EXPECT_EQ(end, (geom::Point3d{10, 3, 0}));
    ASSERT_EQ(entity.moveStretchPointsAt({1}, {2, 0, 0}), Status::Ok);
    run.getPointAt(1, end);
    EXPECT_EQ(end, (geom::Point3d{12, 3, 0}));

    std::vector<geom::Point3d> snaps;
    std::vector<int> ids;
    ASSERT_EQ(entity.getOsnapPoints(OsnapMode::Near, 7, {1, 3, 0}, {4, 5, 0},
                                    geom::Matrix3d::translation({1, 1, 0}), snaps, ids),
              Status::Ok);
    EXPECT_EQ(snaps, (std::vector<geom::Point3d>{geom::Point3d{5, 6, 0}}));
    EXPECT_EQ(ids, std::vector<int>{7});
    Polyline plain;
    plain.addVertexAt(0, {0, 3});
    plain.addVertexAt(1, {12, 3});
    std::vector<geom::Point3d> ownEnds, plainEnds;
    std::vector<int> ownIds, plainIds;
    entity.getOsnapPoints(OsnapMode::End, 0, {1, 3, 0}, {}, {}, ownEnds, ownIds);
    plain.getOsnapPoints(OsnapMode::End, 0, {1, 3, 0}, {}, {}, plainEnds, plainIds);
    EXPECT_EQ(ownEnds, plainEnds);

    Entity* copy = nullptr;
    ASSERT_EQ(entity.getTransformedCopy(geom::Matrix3d::translation({0, -3, 0}), copy), Status::Ok);
    std::unique_ptr<Entity> owned(copy);
    ASSERT_NE(rxCast<NeighbourRun>(copy), nullptr);
    EXPECT_EQ(copy->linetypeScale(), 2);
    static_cast<NeighbourRun*>(copy)->getPointAt(1, end);
    EXPECT_EQ(end, (geom::Point3d{12, 0, 0}));

    GraphicsRecorder drawn, saved;
    entity.worldDraw(&drawn);
    entity.saveAs(&saved, SaveType::Older);
    EXPECT_FALSE(drawn.graphics().empty());
    EXPECT_TRUE(saved.graphics().empty());
    GraphicsRecorder plainSaved;
    plain.saveAs(&plainSaved, SaveType::Older);
    EXPECT_FALSE(plainSaved.graphics().empty());

    ASSERT_EQ(entity.setColorIndex(3), Status::Ok);
    EXPECT_EQ(run.ownColor, 3);
    EXPECT_EQ(run.colorIndex(), kColorByLayer);
    ASSERT_EQ(entity.setColorIndex(5, false), Status::Ok);
    EXPECT_EQ(run.colorIndex(), 5);
}

TEST_F(CustomEntityProtocol, ItsEraseNoticeComesBeforeTheEraseAndTheUnerase) {
    const ObjectId id = add(twoVertexRun<NeighbourRun>({0, 0}, {10, 0}));
    ObjectPtr<NeighbourRun> run(id, OpenMode::ForWrite);
    ASSERT_TRUE(run);
    ASSERT_EQ(run->erase(), Status::Ok);
    ASSERT_EQ(run->erase(false), Status::Ok);
    EXPECT_EQ(run->erasedNotices, (std::vector<bool>{true, false}));
    EXPECT_FALSE(run->isErased());
}

TEST_F(CustomEntityProtocol, ItsTransformMayEraseANeighbourAndSelectByCrossing) {
    const ObjectId id = add(twoVertexRun<NeighbourRun>({0, 0}, {10, 10}));
    const ObjectId neighbour = add(twoVertexRun<Polyline>({2, 8}, {8, 2}));
    const ObjectId crossed = add(new Line({5, -5, 0}, {5, 5, 0}));
    const ObjectId outside = add(new Line({20, 20, 0}, {30, 30, 0}));
    {
        ObjectPtr<NeighbourRun> run(id, OpenMode::ForWrite);
        ASSERT_TRUE(run);
        run->neighbour = neighbour;
        ASSERT_EQ(run->transformBy(geom::Matrix3d::translation({100, 0, 0})), Status::Ok);
        EXPECT_EQ(run->neighbourErase, Status::Ok);
        // The neighbour is gone, the line crossing the window is found; the run itself is open
        // for write here and the line outside does not cross.
        EXPECT_EQ(run->crossing, ObjectIdArray{crossed});
    }
    ObjectPtr<Polyline> erased(neighbour, OpenMode::ForRead, true);
    ASSERT_TRUE(erased);
    EXPECT_TRUE(erased->isErased());
    erased.close();
    // Everything closed again: the moved run and the line outside open for write.
    ObjectPtr<NeighbourRun> moved(id, OpenMode::ForWrite);
    ASSERT_TRUE(moved);
    geom::Point3d start;
    moved->getPointAt(0, start);
    EXPECT_EQ(start, (geom::Point3d{100, 0, 0}));
    EXPECT_TRUE(ObjectPtr<Line>(outside, OpenMode::ForWrite));
}

} // namespace
