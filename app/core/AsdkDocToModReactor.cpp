/*
 * Runs the module's drawing set-up for each newly created document, ignoring a null one.
 */
#include "app/core/AsdkDocToModReactor.h"

#include "app/core/DrawingSetup.h"

void AsdkDocToModReactor::documentCreated(cad::Document* document) {
    if (document)
        SetUpDrawing();
}
