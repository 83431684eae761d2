#include "gfx/Painter.h"

#include "geom/LineClip.h"
#include "gfx/AciPalette.h"
#include "os/Utf8.h"
#include "shared/TextMetrics.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace gfx {

namespace {

// Below this determinant a frame has collapsed to a line or a point in plan.
constexpr double kFlatFrame = 1e-12;
// Segments of an arc seen edge on, drawn as a chain.
constexpr int kFlatArcSegments = 64;

cairo_matrix_t deviceMatrix(const SheetMapping& mapping) {
    cairo_matrix_t matrix;
    cairo_matrix_init(&matrix, mapping.xx, mapping.yx, mapping.xy, mapping.yy, mapping.x0, mapping.y0);
    return matrix;
}

// A frame in plan (x and y of its axes and origin) followed by the sheet mapping; false when the
// frame is flat and cairo could not invert it.
bool frameToDevice(const geom::Vector3d& xAxis, const geom::Vector3d& yAxis, const geom::Point3d& origin,
                   const SheetMapping& mapping, cairo_matrix_t& result) {
    if (std::abs(xAxis.x * yAxis.y - xAxis.y * yAxis.x) <= kFlatFrame)
        return false;
    cairo_matrix_t frame;
    cairo_matrix_init(&frame, xAxis.x, xAxis.y, yAxis.x, yAxis.y, origin.x, origin.y);
    const cairo_matrix_t device = deviceMatrix(mapping);
    cairo_matrix_multiply(&result, &frame, &device);
    return true;
}

// cairo's dash array (dash, gap, dash, gap, ...) and its starting offset for a pattern of dashes
// (positive), gaps (negative) and dots (0) in drawing units; empty for a solid line.
std::vector<double> dashArray(const std::vector<double>& pattern, double scale, double& offset) {
    std::vector<std::pair<bool, double>> runs; // dash or gap, length in device units
    for (double element : pattern) {
        const bool dash = element >= 0;
        const double length = std::abs(element) * scale;
        if (!runs.empty() && runs.back().first == dash)
            runs.back().second += length;
        else
            runs.emplace_back(dash, length);
    }
    offset = 0;
    if (runs.size() < 2)
        return {};
    // cairo's array starts with a dash: a leading gap goes to the end, where it may meet another.
    if (!runs.front().first) {
        offset -= runs.front().second;
        const double gap = runs.front().second;
        runs.erase(runs.begin());
        if (runs.back().first)
            runs.emplace_back(false, gap);
        else
            runs.back().second += gap;
    }
    // A pattern ending with a dash joins it to the first one.
    if (runs.size() % 2 == 1) {
        offset += runs.back().second;
        runs.front().second += runs.back().second;
        runs.pop_back();
    }
    double total = 0;
    std::vector<double> lengths;
    for (const auto& run : runs) {
        total += run.second;
        lengths.push_back(run.second);
    }
    // A pattern finer than a device unit would only blur the line.
    if (total < 1)
        return {};
    offset = std::fmod(offset, total);
    if (offset < 0)
        offset += total;
    return lengths;
}

void setPen(cairo_t* cr, const shared::ResolvedTraits& traits, const Sheet& sheet, const Placement& placement,
            const SheetMapping& mapping) {
    const Rgb color =
        traits.trueColor ? trueColorRgb(*traits.trueColor) : aciColorOver(traits.color, sheet.background);
    cairo_set_source_rgb(cr, color.red / 255.0, color.green / 255.0, color.blue / 255.0);
    const double weightMm = placement.lineWeights ? traits.lineWeight / 100.0 : 0;
    cairo_set_line_width(cr, std::max(weightMm * sheet.unitsPerMm, sheet.hairline));
    double offset = 0;
    const std::vector<double> dashes = dashArray(traits.dashes, mapping.scale, offset);
    cairo_set_dash(cr, dashes.data(), static_cast<int>(dashes.size()), offset);
}

void chain(cairo_t* cr, const std::vector<geom::Point3d>& points, const SheetMapping& mapping) {
    for (const geom::Point3d& point : points) {
        const geom::Point2d device = mapping.apply(point.convert2d());
        cairo_line_to(cr, device.x, device.y);
    }
}

void arcPath(cairo_t* cr, const shared::RecordedArc& arc, const SheetMapping& mapping) {
    cairo_matrix_t toDevice;
    if (frameToDevice(arc.majorAxis, arc.minorAxis, arc.center, mapping, toDevice)) {
        // The path is kept in device coordinates, so the stroke is not distorted by the frame.
        cairo_save(cr);
        cairo_set_matrix(cr, &toDevice);
        if (arc.sweep >= 0)
            cairo_arc(cr, 0, 0, 1, arc.start, arc.start + arc.sweep);
        else
            cairo_arc_negative(cr, 0, 0, 1, arc.start, arc.start + arc.sweep);
        cairo_restore(cr);
        return;
    }
    std::vector<geom::Point3d> points;
    for (int i = 0; i <= kFlatArcSegments; ++i) {
        const double t = arc.start + arc.sweep * i / kFlatArcSegments;
        points.push_back(arc.center + arc.majorAxis * std::cos(t) + arc.minorAxis * std::sin(t));
    }
    chain(cr, points, mapping);
}

// The part of a ray or construction line that the window on the sheet holds (and a line's width
// beyond it), as a segment in device coordinates; nothing when the line misses the window or is
// seen end on.
void unboundedLinePath(cairo_t* cr, const shared::GraphicPrimitive& line, const SheetMapping& mapping) {
    const geom::Point2d from = mapping.apply(line.points[0].convert2d());
    const geom::Vector2d along = mapping.apply(line.points[1].convert2d()) - from;
    const double margin = cairo_get_line_width(cr) + 1;
    const double endless = std::numeric_limits<double>::infinity();
    const std::optional<std::pair<double, double>> shown = geom::clipLineToBox(
        from, along, line.kind == shared::PrimitiveKind::Ray ? 0 : -endless, endless,
        mapping.clipMin - geom::Vector2d{margin, margin}, mapping.clipMax + geom::Vector2d{margin, margin});
    if (!shown)
        return;
    const auto [low, high] = *shown;
    cairo_move_to(cr, from.x + along.x * low, from.y + along.y * low);
    cairo_line_to(cr, from.x + along.x * high, from.y + along.y * high);
}

// Whether the family cairo's toy font face resolves it to has a glyph for the character: a
// family fontconfig does not know resolves to its default font, which lacks Chinese.
bool familyHasGlyph(const char* family, const char* character) {
    cairo_font_face_t* face =
        cairo_toy_font_face_create(family, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_matrix_t identity;
    cairo_matrix_init_identity(&identity);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_scaled_font_t* font = cairo_scaled_font_create(face, &identity, &identity, options);
    cairo_glyph_t* glyphs = nullptr;
    int count = 0;
    const bool found = cairo_scaled_font_text_to_glyphs(font, 0, 0, character, -1, &glyphs, &count, nullptr,
                                                        nullptr, nullptr) == CAIRO_STATUS_SUCCESS &&
                       count == 1 && glyphs[0].index != 0;
    cairo_glyph_free(glyphs);
    cairo_scaled_font_destroy(font);
    cairo_font_options_destroy(options);
    cairo_font_face_destroy(face);
    return found;
}

// The family every text is drawn in: the first installed sans-serif font that draws Chinese
// (cairo's toy font face takes one font for a whole text and falls back to no other for a glyph
// it lacks), else the default sans-serif font.
const char* textFontFamily() {
    static const char* const family = [] {
        for (const char* candidate : {"WenQuanYi Zen Hei", "Noto Sans CJK SC"})
            if (familyHasGlyph(candidate, "中"))
                return candidate;
        return "sans-serif";
    }();
    return family;
}

// The font size at which a capital stands one unit tall.
double capitalFontSize(cairo_t* cr) {
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_font_size(cr, 1);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, "H", &extents);
    cairo_restore(cr);
    return extents.y_bearing < 0 ? -1 / extents.y_bearing : 1 / 0.72;
}

// Each character in its cell of the text model, centred in it, narrowed when it is wider.
void paintText(cairo_t* cr, const shared::RecordedText& text, const SheetMapping& mapping, double fontSize) {
    // Glyphs grow downwards: their frame's y axis is the text's down direction.
    cairo_matrix_t toDevice;
    if (!frameToDevice(text.advance, -text.up, text.origin, mapping, toDevice))
        return;
    double cell = 0;
    for (std::size_t pos = 0; pos < text.text.size();) {
        const std::size_t length = os::utf8CharacterLength(text.text, pos);
        const std::string character = text.text.substr(pos, std::max<std::size_t>(length, 1));
        pos += character.size();
        const double width = shared::textExtentsModel(character, 1, 1).width;
        if (length > 0 && character != " ") {
            cairo_save(cr);
            cairo_set_matrix(cr, &toDevice);
            cairo_set_font_size(cr, fontSize);
            cairo_text_extents_t extents;
            cairo_text_extents(cr, character.c_str(), &extents);
            const double narrowing = extents.x_advance > width ? width / extents.x_advance : 1;
            cairo_translate(cr, cell + (width - extents.x_advance * narrowing) / 2, 0);
            cairo_scale(cr, narrowing, 1);
            cairo_move_to(cr, 0, 0);
            cairo_show_text(cr, character.c_str());
            cairo_restore(cr);
        }
        cell += width;
    }
}

} // namespace

void paintSheet(cairo_t* cr, const shared::RecordedGraphics& graphics, const Sheet& sheet,
                const Placement& placement, const SheetMapping& mapping) {
    cairo_set_source_rgb(cr, sheet.background.red / 255.0, sheet.background.green / 255.0,
                         sheet.background.blue / 255.0);
    cairo_paint(cr);
    cairo_rectangle(cr, mapping.clipMin.x, mapping.clipMin.y, mapping.clipMax.x - mapping.clipMin.x,
                    mapping.clipMax.y - mapping.clipMin.y);
    cairo_clip(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_select_font_face(cr, textFontFamily(), CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    const double fontSize = capitalFontSize(cr);

    for (const shared::GraphicPrimitive& primitive : graphics) {
        setPen(cr, primitive.traits, sheet, placement, mapping);
        cairo_new_path(cr);
        switch (primitive.kind) {
        case shared::PrimitiveKind::Polyline:
            chain(cr, primitive.points, mapping);
            // A single point is a dot: a stroke of no length with round caps.
            if (primitive.points.size() == 1)
                chain(cr, primitive.points, mapping);
            cairo_stroke(cr);
            break;
        case shared::PrimitiveKind::Polygon:
            chain(cr, primitive.points, mapping);
            cairo_close_path(cr);
            cairo_fill(cr);
            break;
        case shared::PrimitiveKind::Arc:
            arcPath(cr, primitive.arc, mapping);
            cairo_stroke(cr);
            break;
        case shared::PrimitiveKind::Text:
            paintText(cr, primitive.text, mapping, fontSize);
            break;
        case shared::PrimitiveKind::Ray:
        case shared::PrimitiveKind::InfiniteLine:
            unboundedLinePath(cr, primitive, mapping);
            cairo_stroke(cr);
            break;
        }
    }
}

} // namespace gfx
