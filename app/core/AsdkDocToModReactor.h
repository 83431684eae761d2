#pragma once
// The module's document reactor: every drawing the host creates or opens while the module is
// loaded gets the module's set-up (SetUpDrawing) once the host has made it current and working.

#include "hostapp/session/DocManagerReactor.h"

class AsdkDocToModReactor : public cad::DocManagerReactor {
public:
    void documentCreated(cad::Document* document) override;
};
