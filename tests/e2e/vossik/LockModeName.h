#pragma once
// The name the test modules print for a document's lock.

#include "hostapp/session/Document.h"

inline const char* lockModeName(const cad::Document* document) {
    if (!document)
        return "no document";
    switch (document->lockMode()) {
    case cad::DocLockMode::None:
        return "None";
    case cad::DocLockMode::Read:
        return "Read";
    case cad::DocLockMode::Write:
        return "Write";
    case cad::DocLockMode::ExclusiveWrite:
        return "ExclusiveWrite";
    }
    return "?";
}
