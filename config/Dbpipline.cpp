#include "config/Dbpipline.h"

namespace {

// The drawing's own copy wins; the project's grid only fills a drawing that has none.
void takeOrGiveDrawingCopy(BFileBase& lineGrid) {
    if (!lineGrid.getthisfile() && lineGrid.Reddb())
        lineGrid.setthisfile();
}

} // namespace

Dbblknum::Dbblknum() {
    section = "KQBLKLINE";
    key = "KQDATA";
    table = "KQBLKLINE";
}

Dbpipnum::Dbpipnum() {
    section = "KQPIPLINE";
    key = "KQDATA";
    table = "KQPIPLINE";
}

bool Dbpipline::getdata() {
    takeOrGiveDrawingCopy(blockLines);
    takeOrGiveDrawingCopy(pipeLines);
    return true;
}

void Dbpipline::savethisfile() {
    blockLines.setthisfile();
    pipeLines.setthisfile();
}

bool Dbpipline::savefiledb() {
    const bool pipeLinesStored = pipeLines.Writedb();
    return blockLines.Writedb() && pipeLinesStored;
}
