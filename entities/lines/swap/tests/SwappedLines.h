#pragma once
// What the tests of marks share: one sample of each line class the save swap carries, its save-data
// items, and a fresh entity of the class taking a list as the rebuild does.

#include "entities/lines/connections/tests/ConnectionFixture.h"

#include "entities/PardelFamily.h"
#include "entities/lines/leaders/FNCLeader.h"
#include "entities/trays/cabletray/FCQJLine.h"
#include "entities/trays/pasline/FCPASLine.h"

#include "cad/RxClass.h"
#include "toolkit/KQTSaveData.h"

#include <functional>
#include <memory>
#include <string>

namespace testsupport {

// One line class: its family, the item of its sample's list that holds the first point (where a
// rebuilt entity is placed), how to make its sample, read its items and let a fresh entity take a
// list.
struct SwappedLineClass {
    const pardel::Family* family;
    const char* name;
    std::size_t firstPointItem;
    std::function<cad::Entity*()> sample;
    std::function<cad::StringArray(const cad::Entity&)> items;
    std::function<cad::Entity*()> fresh;
    std::function<bool(cad::Entity&, KQTSaveData&, const geom::Point3d&)> take;
};

// The entity's items, or one text naming what it is when it is not of the class.
template <class T> cad::StringArray saveItemsOf(const cad::Entity& entity) {
    const T* line = dynamic_cast<const T*>(&entity);
    if (!line)
        return {"not of the class: " + entity.isA()->name()};
    KQTSaveData data;
    line->getsavestr(data);
    cad::StringArray items;
    data.data2strarr(items);
    return items;
}

template <class T>
SwappedLineClass swappedLineClass(const char* name, std::size_t firstPointItem,
                                  std::function<cad::Entity*()> sample) {
    return {&T::family,
            name,
            firstPointItem,
            std::move(sample),
            saveItemsOf<T>,
            [] { return new T; },
            [](cad::Entity& entity, KQTSaveData& data, const geom::Point3d& at) {
                return static_cast<T&>(entity).setsavestr(data, at);
            }};
}

// A drawing with every swapped line class registered.
class SwappedLinesDrawing : public ConnectionDrawing {
protected:
    SwappedLinesDrawing() {
        FCQJLine::rxInit();
        FCPASLine::rxInit();
        FNCLeader::rxInit();
    }

    // The samples' shapes fix the item positions the tests name:
    // tray: 3 vertices (items 1-3), format 1002 (4), 2 records (count at 5, widths at 8), settings
    //   count at 26;
    // broadcast line: 2 vertices (1-2), 1 device (count at 3), settings count at 5, block count at 8,
    //   scale at 13;
    // leader: 2 lines (count at 0), version at 3, first point at 4, text height at 6;
    // connection line: flags 0-1, lengths 2-3, 3 vertices (count at 4), colour at 8, pieces count
    //   at 10.
    static std::vector<SwappedLineClass> lineClasses() {
        return {
            swappedLineClass<FCQJLine>(
                "tray", 1,
                [] {
                    return new FCQJLine(cad::Point3dArray{{0, 0, 0}, {1000, 0, 0}, {1000, 800, 0}});
                }),
            swappedLineClass<FCPASLine>(
                "broadcast line", 1,
                [] {
                    auto* line = new FCPASLine(cad::Point3dArray{{0, 0, 0}, {6000, 0, 0}});
                    line->m_devices = {{3000, 0, 0}};
                    return line;
                }),
            swappedLineClass<FNCLeader>("leader", 4,
                                        [] {
                                            auto* leader = new FNCLeader({5, 5, 0}, {30, 40, 0});
                                            leader->data().lines = {{"A"}, {"B"}};
                                            return leader;
                                        }),
            swappedLineClass<KQGPLine>(
                "connection line", 5,
                [] {
                    std::unique_ptr<KQGPLine> made = line({{10, 10}, {110, 10}, {110, 60}});
                    made->put_isD(true);
                    made->breklinept({{60, 0, 0}, {60, 20, 0}});
                    return made.release();
                }),
        };
    }
};

} // namespace testsupport
