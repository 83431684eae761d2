#pragma once
// What the test modules of the save-swap scripts print, in one form: numbers with two decimals,
// points as (x,y), chains as their items joined by "|".

#include "cad/Entity.h"
#include "cad/ResBuf.h"

#include <string>

namespace swaptest {

std::string number(double value);
std::string point(const geom::Point3d& p);
// "a|b|c": the items of a chain from `first` on (texts as they are).
std::string items(const cad::ResBuf* first);
// " layer=<name> color=<index> linetype=<name> ltscale=<scale>".
std::string look(const cad::Entity& entity);
// One line "\n  xdata <app>=<items>" per application of the entity's extended data.
std::string xdataLines(const cad::Entity& entity);
// "\n  xrecord APP_KQDATA=<items>" when the entity's extension dictionary holds that record.
std::string kqDataLine(const cad::Entity& entity);
void print(const std::string& text);

} // namespace swaptest
