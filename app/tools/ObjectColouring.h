#pragma once
// Command KQSZDS: colours layers and objects through the dialog "对象颜色设置" (CDLGEntco). In the
// table mode every listed layer takes its colour from the table, and with "并设置对象颜色为随层"
// every entity on those layers that has a colour of its own becomes ByLayer; in the selection mode
// the objects the user selects take the dialog's colour. Block references keep their own colour
// and colour what they show instead; texts keep theirs when the dialog says so.

#include "cad/Vocabulary.h"

#include <string>
#include <vector>

class layerdata;

// The entities of the working drawing on the named layers (each name matching only itself) whose
// colour is not ByLayer.
cad::ObjectIdArray EntitiesWithOwnColourOn(const std::vector<layerdata>& layers);

// KQSZDS (inside a command scope), with the module's resources current while it runs.
void KQSZDS();
