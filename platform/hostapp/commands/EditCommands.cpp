// The host's editing commands, registered with the platform: MOVE, COPY (and CO), ROTATE, SCALE,
// MIRROR, ERASE, EXPLODE and LIST. Each takes the pick-first set or asks "Select objects: ", asks
// its points as the host does, and changes every entity through the entity's own virtuals
// (transformBy, explode, erase, list).

#include "cad/BlockTable.h"
#include "cad/Entity.h"
#include "cad/ObjectPtr.h"
#include "cad/entities/MText.h"
#include "cad/entities/MTextLinkedColumns.h"
#include "cad/entities/ReadableMirroring.h"
#include "geom/Plane.h"
#include "hostapp/commands/EditSelection.h"
#include "hostapp/editor/Editor.h"
#include "hostapp/editor/SysVarTable.h"
#include "hostapp/session/CommandStack.h"
#include "shared/CommandLine.h"

#include <string>
#include <unordered_set>
#include <vector>

namespace cad {

namespace {

using geom::Matrix3d;
using geom::Point3d;
using geom::Vector3d;

// "Specify base point or [Displacement] <Displacement>: ": a base point, or the displacement asked
// for on its own (Enter or the keyword). RTNORM with the base point (world), RTNONE when the
// displacement was typed instead (in `offset`, world); else the prompt's result code.
int askBasePoint(Point3d& base, Vector3d& offset) {
    Editor& editor = Editor::instance();
    editor.initGet(0, "Displacement");
    int status = askWorldPoint("\nSpecify base point or [Displacement] <Displacement>: ", base);
    if (status != RTNONE && status != RTKWORD)
        return status;
    Point3d typed;
    status = editor.getPoint("\nSpecify displacement <0.0000, 0.0000, 0.0000>: ", typed);
    if (status == RTNONE)
        typed = Point3d();
    else if (status != RTNORM)
        return status;
    offset = toWorldDisplacement(typed - Point3d());
    return RTNONE;
}

// The second point after a base point typed in user coordinates; Enter takes the base point
// itself as the displacement where `enterUsesBase`. RTNORM with the displacement in world terms.
int askSecondPoint(const Point3d& userBase, std::string_view prompt, bool enterUsesBase, Vector3d& offset) {
    Point3d second;
    const int status = Editor::instance().getPoint(userBase, prompt, second);
    if (status == RTNORM)
        offset = toWorld(second) - toWorld(userBase);
    else if (status == RTNONE && enterUsesBase)
        offset = toWorldDisplacement(userBase - Point3d());
    else
        return status;
    return RTNORM;
}

void moveCommand() {
    const ObjectIdArray entities = selectObjectsToEdit();
    if (entities.empty())
        return;
    Point3d base;
    Vector3d offset;
    const int status = askBasePoint(base, offset);
    if (status == RTNORM &&
        askSecondPoint(toUser(base), "\nSpecify second point or <use first point as displacement>: ", true,
                       offset) != RTNORM)
        return;
    if (status == RTNORM || status == RTNONE)
        transformEach(entities, Matrix3d::translation(offset));
}

void copyCommand() {
    const ObjectIdArray entities = selectObjectsToEdit();
    if (entities.empty())
        return;
    shared::CommandLine::instance().print("\nCurrent settings:  Copy mode = Multiple");
    Point3d base;
    Vector3d offset;
    const int status = askBasePoint(base, offset);
    if (status == RTNONE) {
        cloneEach(entities, Matrix3d::translation(offset));
        return;
    }
    if (status != RTNORM)
        return;
    const Point3d userBase = toUser(base);
    if (askSecondPoint(userBase, "\nSpecify second point or <use first point as displacement>: ", true,
                       offset) != RTNORM)
        return;
    cloneEach(entities, Matrix3d::translation(offset));
    // Further copies from the same base point until Enter, Exit or cancel.
    for (;;) {
        Editor::instance().initGet(0, "Exit");
        if (askSecondPoint(userBase, "\nSpecify second point or [Exit] <Exit>: ", false, offset) != RTNORM)
            return;
        cloneEach(entities, Matrix3d::translation(offset));
    }
}

// The entities and the base point (world) that ROTATE and SCALE work about; false when either is
// not given.
bool selectAboutBase(ObjectIdArray& entities, Point3d& base) {
    entities = selectObjectsToEdit();
    return !entities.empty() && askWorldPoint("\nSpecify base point: ", base) == RTNORM;
}

void rotateCommand() {
    shared::CommandLine::instance().print(
        "\nCurrent positive angle in UCS:  ANGDIR=counterclockwise  ANGBASE=0");
    ObjectIdArray entities;
    Point3d base;
    if (!selectAboutBase(entities, base))
        return;
    double angle = 0;
    const int status = Editor::instance().getAngle(toUser(base), "\nSpecify rotation angle <0>: ", angle);
    if (status == RTNORM)
        transformEach(entities, Matrix3d::rotation(angle, ucsZAxis(), base));
}

void scaleCommand() {
    ObjectIdArray entities;
    Point3d base;
    if (!selectAboutBase(entities, base))
        return;
    Editor& editor = Editor::instance();
    editor.initGet(InputFlag::NoNull | InputFlag::NoZero | InputFlag::NoNegative);
    double factor = 1;
    if (editor.getDistance(toUser(base), "\nSpecify scale factor: ", factor) == RTNORM)
        transformEach(entities, Matrix3d::scaling(factor, base));
}

void mirrorCommand() {
    const ObjectIdArray entities = selectObjectsToEdit();
    if (entities.empty())
        return;
    Point3d first;
    if (askWorldPoint("\nSpecify first point of mirror line: ", first) != RTNORM)
        return;
    const Point3d userFirst = toUser(first);
    // The mirror plane stands on the line, square to the user coordinate system's XY plane: a second
    // point where the first one is, seen from above, makes no line and is asked for again.
    Vector3d normal;
    for (;;) {
        Point3d second;
        if (askWorldPoint("\nSpecify second point of mirror line: ", second, &userFirst) != RTNORM)
            return;
        normal = (second - first).crossProduct(ucsZAxis());
        if (!normal.isZeroLength())
            break;
        shared::CommandLine::instance().print("\nMirror line points must differ.");
    }
    Editor& editor = Editor::instance();
    editor.initGet(0, "Yes No");
    std::string answer;
    const int status = editor.getKeyword("\nErase source objects? [Yes/No] <N>: ", answer);
    if (status != RTNORM && status != RTNONE)
        return;
    // At MIRRTEXT 0 the mirrored texts and attributes keep reading forwards.
    const ReadableMirroring readable(SysVarTable::instance().wholeValue("MIRRTEXT", 0) == 0);
    const Matrix3d mirror = Matrix3d::mirroring(geom::Plane(first, normal));
    // Erasing its sources, MIRROR mirrors them where they are, so that the groups, links and reactors
    // naming them name their mirror images; an entity that cannot be mirrored stays. Keeping them,
    // it copies them as COPY does.
    if (answer == "Yes")
        transformEach(entities, mirror);
    else
        cloneEach(entities, mirror);
}

void eraseCommand() {
    editEach(selectObjectsToEdit(), [](Entity& entity) { return entity.erase(); });
}

// The pieces of an explosion that no block has taken, deleted when the explosion ends, also when a
// step of it throws (memory running out as it opens the block).
struct LoosePieces {
    std::vector<Entity*> pieces;
    LoosePieces() = default;
    LoosePieces(const LoosePieces&) = delete;
    LoosePieces& operator=(const LoosePieces&) = delete;
    ~LoosePieces() {
        for (Entity* piece : pieces)
            if (!piece->isDatabaseResident())
                delete piece;
    }
};

// Replaces an entity by its pieces, appended to the block that owns it; an entity whose explode
// fails or gives nothing stays as it was.
Status explodeOne(Entity& entity) {
    LoosePieces made;
    Status status = entity.explode(made.pieces);
    if (status != Status::Ok || made.pieces.empty())
        return status == Status::Ok ? Status::NotApplicable : status;
    ObjectPtr<BlockTableRecord> owner(entity.blockId(), OpenMode::ForWrite);
    for (Entity* piece : made.pieces)
        if (owner && owner->appendEntity(piece) == Status::Ok)
            piece->close();
    return owner ? entity.erase() : owner.openStatus();
}

void explodeCommand() {
    const ObjectIdArray entities = selectObjectsToEdit();
    // An older file's multi-column text explodes whole: a further column that shows nothing (the
    // content of dynamic columns is all in the first text) goes with the rest, giving no piece.
    std::unordered_set<ObjectId> columns;
    for (ObjectId id : entities)
        if (const auto* text = rxCast<MText>(objectIn(id)))
            for (ObjectId column : linkedColumnTexts(*text))
                columns.insert(column);
    const int exploded = editEach(entities, [&columns](Entity& entity) {
        const Status status = explodeOne(entity);
        return status == Status::NotApplicable && columns.contains(entity.objectId()) ? entity.erase()
                                                                                      : status;
    });
    if (const std::size_t left = entities.size() - static_cast<std::size_t>(exploded); left > 0)
        shared::CommandLine::instance().print("\n" + std::to_string(left) + " could not be exploded.");
}

void listCommand() {
    for (ObjectId id : selectObjectsToEdit()) {
        ObjectPtr<Entity> entity(id, OpenMode::ForRead);
        if (entity)
            entity->list();
    }
}

bool registerAll() {
    CommandStack& stack = CommandStack::instance();
    const int flags = CommandFlag::Modal | CommandFlag::UsePickSet;
    struct Entry {
        const char* name;
        CommandFunction function;
    };
    const Entry entries[] = {
        {"MOVE", &moveCommand},     {"COPY", &copyCommand},       {"CO", &copyCommand},
        {"ROTATE", &rotateCommand}, {"SCALE", &scaleCommand},     {"MIRROR", &mirrorCommand},
        {"ERASE", &eraseCommand},   {"EXPLODE", &explodeCommand}, {"LIST", &listCommand}};
    bool ok = true;
    for (const Entry& entry : entries)
        ok = stack.addCommand("CADHOST", entry.name, entry.name, flags, entry.function) == Status::Ok && ok;
    return ok;
}

// The platform's own commands exist as soon as the platform is loaded, as a host's do.
const bool kRegistered = registerAll();

} // namespace

} // namespace cad
