#include "hostapp/commands/UntransformedEntities.h"

#include "cad/Entity.h"
#include "geom/FiniteExtents.h"
#include "hostapp/session/CommandStack.h"
#include "hostapp/session/EditorReactor.h"
#include "shared/CommandLine.h"
#include "shared/HostServices.h"

#include <cmath>
#include <set>

namespace cad {

namespace {

// The entities named since the outermost command started.
class NamedThisCommand : private EditorReactor {
public:
    static NamedThisCommand& instance() {
        // Never destroyed, like the editor's list of reactors it sits in.
        static auto* named = new NamedThisCommand;
        return *named;
    }

    // Whether the entity is to be named now: the first time the running command meets it.
    bool firstTime(ObjectId id) {
        return !CommandStack::instance().isCommandActive() || m_named.insert(id).second;
    }

    void clear() { m_named.clear(); }

private:
    NamedThisCommand() { EditorEvents::instance().addReactor(this); }
    // Heard before the command joins the running ones: none runs yet when it is an outermost one.
    void commandWillStart(const std::string&) override {
        if (!CommandStack::instance().isCommandActive())
            m_named.clear();
    }

    std::set<ObjectId> m_named;
};

// Listening from the start, as one of the host's own reactors.
[[maybe_unused]] const bool kListening = (NamedThisCommand::instance(), true);

[[maybe_unused]] const bool kRegistered = shared::registerHostService({
    .name = "untransformed entities",
    .order = 96,
    .reset = [] { NamedThisCommand::instance().clear(); },
    .snapshot = shared::noSnapshot,
});

} // namespace

void reportUntransformed(const std::string& kind, ObjectId id) {
    if (NamedThisCommand::instance().firstTime(id))
        shared::CommandLine::instance().print("\n" + kind + " " + id.handle().text() +
                                              " could not be transformed and was left as it was.");
}

bool staysInRange(const Entity& entity, const geom::Matrix3d& xform) {
    geom::Extents3d extents;
    if (entity.getGeomExtents(extents) != Status::Ok || !extents.isValid())
        extents = geom::Extents3d{geom::Point3d::kOrigin, geom::Point3d::kOrigin};
    // An entity running on without end is in range when the points it gives are.
    extents = geom::finitePart(extents);
    const geom::Point3d& low = extents.minPoint;
    const geom::Point3d& high = extents.maxPoint;
    for (const double x : {low.x, high.x})
        for (const double y : {low.y, high.y})
            for (const double z : {low.z, high.z}) {
                const geom::Point3d corner = geom::Point3d{x, y, z}.transformedBy(xform);
                if (!std::isfinite(corner.x) || !std::isfinite(corner.y) || !std::isfinite(corner.z))
                    return false;
            }
    return true;
}

Status transformOrReport(Entity& entity, const geom::Matrix3d& xform, ObjectId namedAs) {
    const Status status = staysInRange(entity, xform) ? entity.transformBy(xform) : Status::InvalidInput;
    if (status != Status::Ok)
        reportUntransformed(entity.dxfName(), namedAs.isNull() ? entity.objectId() : namedAs);
    return status;
}

} // namespace cad
