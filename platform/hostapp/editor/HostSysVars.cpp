#include "hostapp/editor/HostSysVars.h"

#include "cad/Database.h"
#include "cad/LayerTable.h"
#include "cad/ObjectPtr.h"
#include "hostapp/editor/DocumentViews.h"
#include "hostapp/editor/SysVarTable.h"
#include "hostapp/session/CommandStack.h"
#include "hostapp/session/DocumentManager.h"
#include "hostapp/session/DrawingSaves.h"

namespace cad {

namespace {

using std::int16_t;

SysVarDefinition kept(const char* name, SysVarValue initial, std::optional<SysVarRange> range = {}) {
    return {name, std::move(initial), range, false, {}, {}};
}

SysVarDefinition keptReadOnly(const char* name, SysVarValue initial) {
    return {name, std::move(initial), {}, true, {}, {}};
}

// A header variable naming the working drawing's current record of a symbol table: read as the
// record's name, set by a name the table holds (without regard to case) that `usable` accepts.
SysVarDefinition currentRecord(const char* name, ObjectId (Database::*tableId)() const,
                               ObjectId (Database::*current)() const,
                               Status (Database::*makeCurrent)(ObjectId), bool (*usable)(ObjectId)) {
    SysVarDefinition definition{name, std::string(), {}, false, {}, {}};
    definition.read = [current]() -> std::optional<SysVarValue> {
        const Database* database = DocumentManager::instance().workingDatabase();
        if (!database)
            return std::nullopt;
        std::string recordName = symbolRecordName((database->*current)());
        if (recordName.empty())
            return std::nullopt;
        return SysVarValue{std::move(recordName)};
    };
    definition.write = [tableId, makeCurrent, usable](const SysVarValue& value) {
        Database* database = DocumentManager::instance().workingDatabase();
        if (!database)
            return false;
        ObjectId record;
        {
            ObjectPtr<SymbolTable> table((database->*tableId)(), OpenMode::ForRead);
            if (!table || table->getAt(std::get<std::string>(value), record) != Status::Ok)
                return false;
        }
        return usable(record) && (database->*makeCurrent)(record) == Status::Ok;
    };
    return definition;
}

bool anyRecord(ObjectId) {
    return true;
}

// The host does not make a frozen layer current.
bool thawedLayer(ObjectId id) {
    ObjectPtr<LayerTableRecord> layer(id, OpenMode::ForRead);
    return layer && !layer->isFrozen();
}

// A read-only variable of the current document's coordinate system or view.
template <class Read> SysVarDefinition editorState(const char* name, SysVarValue initial, Read read) {
    SysVarDefinition definition{name, std::move(initial), {}, true, {}, {}};
    definition.read = [read]() -> std::optional<SysVarValue> {
        const DocumentViews& views = DocumentViews::instance();
        return SysVarValue{read(views.currentUcs(), views.currentView())};
    };
    return definition;
}

// CMDACTIVE: 1 while a command runs, with 2 while a transparent one runs inside it.
SysVarDefinition commandActive() {
    SysVarDefinition definition{"CMDACTIVE", int16_t{0}, {}, true, {}, {}};
    definition.read = []() -> std::optional<SysVarValue> {
        return SysVarValue{static_cast<int16_t>(CommandStack::instance().activeBits())};
    };
    return definition;
}

} // namespace

void defineHostSysVars(SysVarTable& table) {
    // Kept by the host for the whole session.
    table.define(keptReadOnly("ACADVER", std::string("16.2s")));
    table.define(kept("BACKGROUNDPLOT", int16_t{2}, SysVarRange{0, 3}));
    table.define(commandActive());
    table.define(kept("CMDECHO", int16_t{1}, SysVarRange{0, 1}));
    // 0: a text the MIRROR command mirrors keeps reading forwards; 1: it reads backwards.
    table.define(kept("MIRRTEXT", int16_t{0}, SysVarRange{0, 1}));
    table.define(kept("OSMODE", int16_t{4133}, SysVarRange{0, 16383}));
    // The current drawing's automatic save file; empty while no drawing is open.
    SysVarDefinition saveFile{"SAVEFILE", std::string(), {}, true, {}, {}};
    saveFile.read = []() -> std::optional<SysVarValue> {
        const Document* document = DocumentManager::instance().currentDocument();
        return SysVarValue{document ? autoSaveFileName(*document) : std::string()};
    };
    table.define(std::move(saveFile));
    // The half-width of the pick box, in pixels.
    table.define(kept("PICKBOX", int16_t{3}, SysVarRange{0, 50}));
    table.define(keptReadOnly("SCREENSIZE", geom::Point2d{1600, 900}));
    // 1 model space on the whole screen; 0 the paper-space layout.
    table.define(kept("TILEMODE", int16_t{1}, SysVarRange{0, 1}));
    // 1 the paper-space viewport, 2 the model viewport.
    table.define(kept("CVPORT", int16_t{2}, SysVarRange{1, 2}));

    // The working drawing's header.
    table.define(currentRecord("CLAYER", &Database::layerTableId, &Database::clayer, &Database::setClayer,
                               thawedLayer));
    table.define(currentRecord("TEXTSTYLE", &Database::textStyleTableId, &Database::textstyle,
                               &Database::setTextstyle, anyRecord));
    table.define(currentRecord("CELTYPE", &Database::linetypeTableId, &Database::celtype,
                               &Database::setCeltype, anyRecord));

    // The current document's user coordinate system, in world coordinates, and its view, in user
    // coordinates, as the host gives them.
    using Ucs = UserCoordSystem;
    using View = ViewState;
    table.define(
        editorState("UCSORG", geom::Point3d{}, [](const Ucs& ucs, const View&) { return ucs.origin; }));
    table.define(editorState("UCSXDIR", geom::Point3d{},
                             [](const Ucs& ucs, const View&) { return ucs.xAxis.asPoint(); }));
    table.define(editorState("UCSYDIR", geom::Point3d{},
                             [](const Ucs& ucs, const View&) { return ucs.yAxis.asPoint(); }));
    table.define(editorState("WORLDUCS", int16_t{1}, [](const Ucs& ucs, const View&) {
        return static_cast<int16_t>(ucs.isWorld());
    }));
    table.define(editorState("VIEWDIR", geom::Point3d{}, [](const Ucs& ucs, const View& view) {
        return view.direction.transformedBy(ucs.fromWorld()).asPoint();
    }));
    table.define(editorState("TARGET", geom::Point3d{}, [](const Ucs& ucs, const View& view) {
        return view.target.transformedBy(ucs.fromWorld());
    }));
    table.define(editorState("VIEWCTR", geom::Point3d{}, [](const Ucs& ucs, const View& view) {
        return view.center.to3d().transformedBy(ucs.fromWorld() * view.displayToWorld());
    }));
    table.define(editorState("VIEWSIZE", 0.0, [](const Ucs&, const View& view) { return view.height; }));
    table.define(editorState("VIEWTWIST", 0.0, [](const Ucs&, const View& view) { return view.twist; }));
    table.define(
        editorState("LENSLENGTH", 0.0, [](const Ucs&, const View& view) { return view.lensLength; }));
    table.define(editorState("FRONTZ", 0.0, [](const Ucs&, const View& view) { return view.frontClip; }));
    table.define(editorState("BACKZ", 0.0, [](const Ucs&, const View& view) { return view.backClip; }));
    table.define(editorState("VIEWMODE", int16_t{0}, [](const Ucs&, const View& view) { return view.mode; }));
}

} // namespace cad
