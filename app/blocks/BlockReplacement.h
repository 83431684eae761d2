#pragma once
// Replacing blocks by the block they are counted as: every analysed block whose statistic name
// differs from its own name has its references moved to the block of that name, each keeping the
// centre of what it shows; a group of blocks whose statistic name names no block first gives that
// name to its first block. And lblk, which gives one picked reference the block of another.

#include "cad/ObjectId.h"
#include "cad/Vocabulary.h"
#include "geom/Extents3d.h"

#include <string>
#include <vector>

// One analysed block.
struct BKFXData {
    // The name of the block this block is to become; its own name at first.
    std::string statName;
    std::string blockName;
    cad::ObjectId record;
    int refCount = 0;
    cad::ObjectIdArray refs;
};

// One block to replace.
struct BKFXJob {
    BKFXData entry;
    // Width ratio, height ratio and 1; all three the fixed scale with fixedScale.
    double scale[3] = {1.0, 1.0, 1.0};
    cad::ObjectId target;
    geom::Extents3d sourceExtents;
    geom::Extents3d targetExtents;
    bool fixedScale = false;
    bool fixedZeroAngle = false;
};

// One replacement run over the entries of an analysis.
struct BKFXRun {
    bool fixedScale = false;
    double scale = 1.0;
    bool fixedZeroAngle = false;
    std::vector<BKFXData> entries;
    std::vector<BKFXJob> jobs;

    // Keeps the entries to replace, grouped by statistic name, makes, matches and measures their
    // jobs and executes them in order.
    void Run();

private:
    void MatchJobs();
    void MeasureJobs();
};

// The references ("*INSERT": block references and equipment references) of the block of that name
// in the working drawing, in drawing order; false when there is none.
bool GetBlockReferences(const std::string& blockName, cad::ObjectIdArray& refs);

// Executes one job on every reference of its block, with the automatic association of blocks and
// lines switched off meanwhile.
void ExecuteJob(const BKFXJob& job);

// lblk: the block of a picked reference ("请选择源图块") becomes the block of the references picked
// next ("请选择要修改的图块"), their position, scale and rotation kept.
void lblk();
