#pragma once
// What both of the probe's classes do alike: their binary and DXF filing and their erase
// notification note the call (see ProbeCalls.h) and then do what the base class does.

#include "ProbeCalls.h"

#include "cad/Entity.h"

namespace probe {

template <class Base> class NotedFiling : public Base {
public:
    using Base::Base;

    cad::Status dwgOutFields(cad::DwgFiler& filer) const override {
        record(*this, filerCall("dwgOutFields", filer));
        return Base::dwgOutFields(filer);
    }
    cad::Status dwgInFields(cad::DwgFiler& filer) override {
        record(*this, filerCall("dwgInFields", filer));
        return Base::dwgInFields(filer);
    }
    cad::Status dxfOutFields(cad::DxfFiler& filer) const override {
        record(*this, "dxfOutFields");
        return Base::dxfOutFields(filer);
    }
    cad::Status dxfInFields(cad::DxfFiler& filer) override {
        record(*this, "dxfInFields");
        return Base::dxfInFields(filer);
    }

protected:
    cad::Status subErase(bool erasing) override {
        record(*this, erasing ? "subErase (erasing)" : "subErase (unerasing)");
        return Base::subErase(erasing);
    }
};

} // namespace probe
