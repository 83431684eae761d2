#pragma once
// What the numbering tests share: a drawing with the blocks "SK-1" (a triangle of side 100) and
// "CAM#2" (a rectangle 150 x 50), both in the configuration store's block table with counting
// records (插座, 摄像机), and "LOOSE" (a square of 40) in neither; helpers that place references
// and room texts, run a command's worker with a script, and read number lines back.

#include "VossikFixture.h"

#include "app/core/WorkerRegistry.h"

#include "entities/lines/numbers/FNUMdata.h"

#include "geom/Point3d.h"

#include <string>
#include <vector>

class NumberingTest : public testsupport::VossikHost {
protected:
    void SetUp() override;
    void TearDown() override;

    cad::Database& db();
    // A reference of the block with its insertion point at `at`.
    cad::ObjectId reference(const std::string& block, const geom::Point3d& at);
    // A text of height 100 with its insertion point at `at`.
    cad::ObjectId roomText(const std::string& text, const geom::Point3d& at);
    // Runs the command's worker with the script as the user's answers; the resources balance after.
    void run(const std::string& command, const std::string& script);
    // The number lines of model space, in drawing order.
    std::vector<cad::ObjectId> numberLines();
    std::vector<geom::Point3d> vertices(cad::ObjectId line);
    std::vector<FNUMdata> records(cad::ObjectId line);

    // "#" and the handle, as a pick answers with the entity.
    static std::string pick(cad::ObjectId id);

    WorkerRegistry m_workers;
};
