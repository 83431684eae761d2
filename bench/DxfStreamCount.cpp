/*
 * Counts the drawing from a DXF file through dxflib callbacks. Collector tracks whether the reader
 * is inside a block definition, the kind of the current polyline and that polyline's vertices. The
 * polyline is flushed into Collected by the next block start, block end, insert or polyline, and
 * by collectDxf once the file is read.
 */
#include "DxfStreamCount.h"

#include <dxflib/dl_creationadapter.h>
#include <dxflib/dl_dxf.h>

namespace bench {

namespace {

class Collector : public DL_CreationAdapter {
public:
    explicit Collector(Collected& collected) : m_collected(collected) {}

    // Entities of block definitions are not the drawing's. A polyline's vertices come after it,
    // so it is finished when the next entity or block begins.
    void addBlock(const DL_BlockData&) override {
        finishPolyline();
        m_inBlock = true;
    }
    void endBlock() override {
        finishPolyline();
        m_inBlock = false;
    }

    void addInsert(const DL_InsertData& data) override {
        finishPolyline();
        if (!m_inBlock)
            m_collected.references.push_back({data.name, {data.ipx, data.ipy}});
    }

    void addPolyline(const DL_PolylineData& data) override {
        finishPolyline();
        if (m_inBlock)
            return;
        const std::string layer = getAttributes().getLayer();
        // Bit 1 of the polyline flags marks it closed; only closed polylines on the frame layer
        // are frames.
        m_polyline = layer == kFrameLayer && (data.flags & 1) != 0 ? Polyline::Frame
                     : layer == kTrayLayer                         ? Polyline::Tray
                                                                   : Polyline::None;
    }

    void addVertex(const DL_VertexData& data) override {
        // Vertices of polylines of no interest, including those inside blocks, are dropped here.
        if (m_polyline != Polyline::None)
            m_vertices.push_back({data.x, data.y});
    }

    void finishPolyline() {
        if (m_polyline == Polyline::Tray)
            m_collected.trays.push_back(m_vertices);
        else if (m_polyline == Polyline::Frame && !m_vertices.empty())
            m_collected.frames.push_back(boundsOf(m_vertices));
        m_polyline = Polyline::None;
        m_vertices.clear();
    }

private:
    enum class Polyline { None, Frame, Tray };
    Collected& m_collected;
    bool m_inBlock = false;
    Polyline m_polyline = Polyline::None;
    std::vector<PlanPoint> m_vertices;
};

} // namespace

bool collectDxf(const std::string& path, Collected& collected) {
    Collector collector(collected);
    DL_Dxf dxf;
    const bool read = dxf.in(path, &collector);
    // The last polyline has no later entity to end it, so it is flushed here.
    collector.finishPolyline();
    return read;
}

} // namespace bench
