// Texts a transform mirrors: as mirror images that read backwards, or, while mirrored texts keep
// reading forwards, turned to read forwards over the box their mirror image covers (placed by the
// opposite side of their box where they were turned around), for every alignment of single-line
// texts and every attachment of multi-line texts.

#include "cad/entities/MText.h"
#include "cad/entities/NormalPlane.h"
#include "cad/entities/ReadableMirroring.h"
#include "cad/entities/Text.h"
#include "geom/Angles.h"
#include "testing/GeomMatchers.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace cad;

using geom::Matrix3d;
using geom::Point3d;
using geom::Vector3d;
using testsupport::IsNear;

struct TextCase {
    std::string name;
    std::function<std::unique_ptr<Entity>(double rotation)> make;
};

std::unique_ptr<Entity> singleLine(TextHorzMode horizontal, TextVertMode vertical, double rotation) {
    auto text = std::make_unique<Text>(Point3d{7, 4, 0}, "Mirror", 2.0, rotation);
    text->setHorizontalMode(horizontal);
    text->setVerticalMode(vertical);
    if (horizontal == TextHorzMode::Aligned || horizontal == TextHorzMode::Fit)
        text->setAlignmentPoint(Point3d{7, 4, 0} + planeDirection(Vector3d::kZAxis, rotation) * 15);
    else if (!text->isDefaultAlignment()) {
        text->setAlignmentPoint({7, 4, 0});
        text->adjustAlignment();
    }
    return text;
}

std::vector<TextCase> allAlignments() {
    using H = TextHorzMode;
    using V = TextVertMode;
    const struct {
        const char* name;
        H horizontal;
        V vertical;
    } alignments[] = {
        {"left", H::Left, V::Base},
        {"centre", H::Center, V::Base},
        {"right", H::Right, V::Base},
        {"middle", H::Middle, V::Base},
        {"aligned", H::Aligned, V::Base},
        {"fit", H::Fit, V::Base},
        {"top left", H::Left, V::Top},
        {"middle centre", H::Center, V::Middle},
        {"bottom right", H::Right, V::Bottom},
    };
    std::vector<TextCase> cases;
    for (const auto& a : alignments)
        cases.push_back({std::string("text ") + a.name,
                         [a](double rotation) { return singleLine(a.horizontal, a.vertical, rotation); }});
    for (int attachment = 1; attachment <= 9; ++attachment)
        cases.push_back({"mtext attachment " + std::to_string(attachment), [attachment](double rotation) {
                             auto mtext = std::make_unique<MText>();
                             mtext->setLocation({7, 4, 0});
                             mtext->setContents("First line\\PSecond");
                             mtext->setTextHeight(2);
                             mtext->setRotation(rotation);
                             mtext->setAttachment(static_cast<MTextAttachment>(attachment));
                             return mtext;
                         }});
    return cases;
}

// The normal of a text's plane and the direction its base line runs in.
struct Reading {
    Vector3d normal;
    Vector3d direction;
};

Reading readingOf(const Entity& entity) {
    if (const auto* text = rxCast<Text>(&entity))
        return {text->normal(), planeDirection(text->normal(), text->rotation())};
    const auto* mtext = rxCast<MText>(&entity);
    return {mtext->normal(), planeDirection(mtext->normal(), mtext->rotation())};
}

geom::Extents3d extentsOf(const Entity& entity) {
    geom::Extents3d extents;
    EXPECT_EQ(entity.getGeomExtents(extents), Status::Ok);
    return extents;
}

// Mirror lines in the XY plane under which a box square to the axes has a box square to the axes
// for its image, and the angle a text at angle r reads at once turned to read forwards again.
struct MirrorCase {
    const char* name;
    Matrix3d mirror;
    double (*readableAngle)(double rotation);
};

const MirrorCase kMirrors[] = {
    {"upright line", Matrix3d::mirroringLine({3, 0, 0}, {3, 1, 0}), [](double r) { return -r; }},
    {"level line", Matrix3d::mirroringLine({0, -2, 0}, {1, -2, 0}), [](double r) { return -r; }},
    {"diagonal line", Matrix3d::mirroringLine({0, 1, 0}, {1, 2, 0}),
     [](double r) { return geom::kPi / 2 - r; }},
};

TEST(MirroredText, CoversTheMirrorImageOfItsBoxReadingForwardsOrBackwards) {
    const geom::Tolerance tolerance{1e-9, 1e-9};
    for (const TextCase& kind : allAlignments())
        for (const MirrorCase& mirror : kMirrors)
            for (const double rotation : {0.0, 0.5})
                for (const bool readable : {true, false}) {
                    SCOPED_TRACE(kind.name + ", " + mirror.name + ", rotation " + std::to_string(rotation) +
                                 (readable ? ", reading forwards" : ", reading backwards"));
                    const std::unique_ptr<Entity> entity = kind.make(rotation);
                    const geom::Extents3d before = extentsOf(*entity);
                    {
                        const ReadableMirroring scope(readable);
                        ASSERT_EQ(entity->transformBy(mirror.mirror), Status::Ok);
                    }
                    geom::Extents3d image;
                    image.addPoint(before.minPoint.transformedBy(mirror.mirror));
                    image.addPoint(before.maxPoint.transformedBy(mirror.mirror));
                    const geom::Extents3d after = extentsOf(*entity);
                    EXPECT_THAT(after.minPoint, IsNear(image.minPoint, tolerance));
                    EXPECT_THAT(after.maxPoint, IsNear(image.maxPoint, tolerance));

                    const Reading reading = readingOf(*entity);
                    if (readable) {
                        // Seen from above as before, along the image's box, forwards.
                        EXPECT_THAT(reading.normal, IsNear(Vector3d::kZAxis));
                        EXPECT_THAT(reading.direction,
                                    IsNear(planeDirection(Vector3d::kZAxis, mirror.readableAngle(rotation)),
                                           tolerance));
                    } else {
                        // Turned over: the base line runs as its image does, seen from below.
                        EXPECT_THAT(reading.normal, IsNear(-Vector3d::kZAxis));
                        EXPECT_THAT(
                            reading.direction,
                            IsNear(planeDirection(Vector3d::kZAxis, rotation).transformBy(mirror.mirror),
                                   tolerance));
                    }
                }
}

// Only a transform that mirrors is changed: a turn or a move is the same either way.
TEST(MirroredText, TransformsThatDoNotMirrorAreTakenAsGiven) {
    const Matrix3d turn = Matrix3d::rotation(0.7, Vector3d::kZAxis, {1, 2, 0});
    for (const TextCase& kind : allAlignments()) {
        SCOPED_TRACE(kind.name);
        const std::unique_ptr<Entity> plain = kind.make(0.5);
        const std::unique_ptr<Entity> kept = kind.make(0.5);
        ASSERT_EQ(plain->transformBy(turn), Status::Ok);
        {
            const ReadableMirroring scope(true);
            ASSERT_EQ(kept->transformBy(turn), Status::Ok);
        }
        EXPECT_THAT(extentsOf(*kept).minPoint, IsNear(extentsOf(*plain).minPoint));
        EXPECT_THAT(readingOf(*kept).direction, IsNear(readingOf(*plain).direction));
    }
}

} // namespace
