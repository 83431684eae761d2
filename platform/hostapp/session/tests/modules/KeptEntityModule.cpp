// A module of one custom entity and one custom object for the placeholder tests: a line that
// carries a label and a width of its own, and a note kept in a dictionary. It registers the classes
// when it starts and removes them when it is unloaded. Once a test says the module is gone (see
// HostTestProbe.h), any of its code the platform still ran would stop the test program.

#include "HostTestProbe.h"

#include "cad/FieldVisitor.h"
#include "cad/entities/Line.h"
#include "hostapp/session/ModuleApp.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// The module's code is gone: its vtables and functions may no longer be reached.
void mustBeLoaded(const char* what) {
    if (!testsupport::keptModuleGone())
        return;
    std::fprintf(stderr, "KeptEntityModule: %s called after the module was unloaded\n", what);
    std::abort();
}

// The virtuals every object of the module overrides, each call checked.
template <class Base> class Guarded : public Base {
public:
    using Base::Base;
    ~Guarded() override { mustBeLoaded("a destructor"); }
    cad::Status dwgOutFields(cad::DwgFiler& filer) const override {
        mustBeLoaded("dwgOutFields");
        return Base::dwgOutFields(filer);
    }
    cad::Status dwgInFields(cad::DwgFiler& filer) override {
        mustBeLoaded("dwgInFields");
        return Base::dwgInFields(filer);
    }
    cad::ResBuf* entityList(bool withXData) const override {
        mustBeLoaded("entityList");
        return Base::entityList(withXData);
    }
    cad::DbObject* newCloneTarget() const override {
        mustBeLoaded("newCloneTarget");
        return Base::newCloneTarget();
    }

protected:
    cad::Status subErase(bool erasing) override {
        mustBeLoaded("subErase");
        return Base::subErase(erasing);
    }
    void subClose() override {
        mustBeLoaded("subClose");
        Base::subClose();
    }
};

} // namespace

class KeptRun : public Guarded<cad::Line> {
    CAD_RX_DECLARE(KeptRun)
public:
    KeptRun() : Guarded({1, 2, 0}, {11, 2, 0}) { mustBeLoaded("a constructor"); }
    void fields(cad::FieldVisitor& visitor) override {
        mustBeLoaded("fields");
        Line::fields(visitor);
        visitor.subclass("KeptRun");
        visitor.text(1, m_label);
        visitor.real(40, m_width);
    }
    cad::Status getGeomExtents(geom::Extents3d& extents) const override {
        mustBeLoaded("getGeomExtents");
        return Line::getGeomExtents(extents);
    }
    bool worldDraw(cad::WorldDraw* context) const override {
        mustBeLoaded("worldDraw");
        return Line::worldDraw(context);
    }
    cad::Status transformBy(const geom::Matrix3d& xform) override {
        mustBeLoaded("transformBy");
        return Line::transformBy(xform);
    }
    void list() const override {
        mustBeLoaded("list");
        Line::list();
    }

private:
    std::string m_label = "run 7";
    double m_width = 2.5;
};

CAD_RX_DEFINE_FULL(KeptRun, cad::Line, "KEPTRUN", "KeptEntityApp", 25, 0, 1023, new KeptRun)

// An object of the module that is no entity: a dictionary entry with a note.
class KeptNote : public Guarded<cad::DbObject> {
    CAD_RX_DECLARE(KeptNote)
public:
    KeptNote() { mustBeLoaded("a constructor"); }
    void fields(cad::FieldVisitor& visitor) override {
        mustBeLoaded("fields");
        visitor.subclass("KeptNote");
        visitor.text(1, m_note);
    }

private:
    std::string m_note = "kept note";
};

CAD_RX_DEFINE_FULL(KeptNote, cad::DbObject, "KEPTNOTE", "KeptEntityApp", 25, 0, 1023, new KeptNote)

namespace {

cad::ModuleApp app({}, {{&KeptRun::rxInit, &KeptRun::rxUninit}, {&KeptNote::rxInit, &KeptNote::rxUninit}});

} // namespace

extern "C" cad::AppResult cadModuleEntry(cad::AppMessage message, void* packet) {
    return app.dispatch(message, packet);
}
