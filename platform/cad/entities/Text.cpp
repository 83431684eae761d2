#include "cad/entities/Text.h"

#include "cad/Database.h"
#include "cad/entities/NormalPlane.h"
#include "cad/entities/ReadableMirroring.h"
#include "cad/entities/SpecialCharacters.h"
#include "cad/graphics/WorldDraw.h"
#include "geom/Angles.h"
#include "shared/TextMetrics.h"

#include <cmath>
#include <utility>

namespace cad {

CAD_RX_DEFINE(Text, BasicEntity, "TEXT")

namespace {

constexpr double kMaxOblique = geom::toRadians(85);
// The drawing-file format that added the generation flags.
constexpr std::uint32_t kGenerationVersion = 8;
constexpr std::int16_t kGenerationBits = kTextBackwards | kTextUpsideDown;

// Whether the text is placed by the top or the bottom of its box (its other vertical modes, and
// aligned, fit and middle texts, stand on their base line or are centred on their middle).
bool placedByTopOrBottom(const Text& text) {
    const TextHorzMode across = text.horizontalMode();
    const TextVertMode up = text.verticalMode();
    return (up == TextVertMode::Top || up == TextVertMode::Bottom) &&
           (across == TextHorzMode::Left || across == TextHorzMode::Center || across == TextHorzMode::Right);
}

// After a transform that turned a text back over (ReadableMirroring.h), the point that placed it by
// a side of its box places it by the opposite side: left and right change places where its base
// line turned around, top and bottom where its up direction did. Then it covers the same box
// whatever sizes a reader gives its characters.
Status changeSides(Text& text, const TextTransform& taken) {
    const TextHorzMode across = text.horizontalMode();
    const TextVertMode up = text.verticalMode();
    const bool leftRight =
        taken.baseLineTurned && (across == TextHorzMode::Left || across == TextHorzMode::Right);
    const bool topBottom = taken.upTurned && placedByTopOrBottom(text);
    if (!leftRight && !topBottom)
        return Status::Ok;
    const geom::Point3d anchor = text.isDefaultAlignment() ? text.position() : text.alignmentPoint();
    if (leftRight)
        text.setHorizontalMode(across == TextHorzMode::Left ? TextHorzMode::Right : TextHorzMode::Left);
    if (topBottom)
        text.setVerticalMode(up == TextVertMode::Top ? TextVertMode::Bottom : TextVertMode::Top);
    text.setPosition(anchor);
    text.setAlignmentPoint(anchor);
    return text.adjustAlignment();
}

// The flags with one bit set or cleared.
std::int16_t withBit(std::int16_t flags, std::int16_t bit, bool on) {
    return static_cast<std::int16_t>(on ? flags | bit : flags & ~bit);
}

} // namespace

Text::Text(const geom::Point3d& position, std::string text, double height, double rotation)
    : m_position(position), m_height(height < 0 ? 0 : height), m_rotation(geom::normalizeAngle(rotation)),
      m_text(std::move(text)) {
    m_form.edit().alignment = position;
    m_form.settle();
}

Status Text::setPosition(const geom::Point3d& position) {
    return assign(m_position, position);
}

Status Text::setAlignmentPoint(const geom::Point3d& point) {
    return assign(m_form, &Form::alignment, point);
}

Status Text::setHeight(double height) {
    return assign(m_height, height, height >= 0);
}

Status Text::setRotation(double rotation) {
    return assign(m_rotation, geom::normalizeAngle(rotation));
}

Status Text::setWidthFactor(double factor) {
    return assign(m_form, &Form::widthFactor, factor, factor > 0);
}

// Taken modulo a full turn, into (-pi, pi]: 355 degrees is a slant of 5 degrees to the left.
Status Text::setOblique(double angle) {
    double slant = geom::normalizeAngle(angle);
    if (slant > geom::kPi)
        slant -= geom::kTwoPi;
    return assign(m_form, &Form::oblique, slant, std::abs(slant) <= kMaxOblique);
}

Status Text::setTextString(const std::string& text) {
    return assign(m_text, text);
}

Status Text::setTextStyle(ObjectId style) {
    return assign(m_style, style);
}

Status Text::setHorizontalMode(TextHorzMode mode) {
    const auto value = static_cast<std::int16_t>(mode);
    return assign(m_horizontalMode, value,
                  value >= 0 && value <= static_cast<std::int16_t>(TextHorzMode::Fit));
}

Status Text::setVerticalMode(TextVertMode mode) {
    const auto value = static_cast<std::int16_t>(mode);
    return assign(m_verticalMode, value, value >= 0 && value <= static_cast<std::int16_t>(TextVertMode::Top));
}

bool Text::isDefaultAlignment() const {
    return horizontalMode() == TextHorzMode::Left && verticalMode() == TextVertMode::Base;
}

bool Text::placedByPosition() const {
    return isDefaultAlignment() || spansBothPoints();
}

bool Text::spansBothPoints() const {
    return horizontalMode() == TextHorzMode::Aligned || horizontalMode() == TextHorzMode::Fit;
}

Status Text::setThickness(double thickness) {
    return assign(m_form, &Form::thickness, thickness);
}

Status Text::setNormal(const geom::Vector3d& normal) {
    return assign(m_form, &Form::normal, normal.normal(), !normal.isZeroLength());
}

Status Text::setBackwards(bool backwards) {
    return assign(m_form, &Form::generation, withBit(m_form.get().generation, kTextBackwards, backwards));
}

Status Text::setUpsideDown(bool upsideDown) {
    return assign(m_form, &Form::generation, withBit(m_form.get().generation, kTextUpsideDown, upsideDown));
}

Status Text::settleFields() {
    const std::int16_t generation = m_form.get().generation;
    return firstFailure(
        {setHeight(m_height), setRotation(m_rotation), setWidthFactor(widthFactor()), setOblique(oblique()),
         setHorizontalMode(horizontalMode()), setVerticalMode(verticalMode()), setNormal(normal()),
         assign(m_form, &Form::generation, generation, (generation & ~kGenerationBits) == 0)});
}

void Text::textFields(FieldVisitor& visitor) {
    Form form = m_form.get();
    visitor.subclass("AcDbText");
    defaultedField(visitor, dxf::kThickness, form.thickness, 0.0, &FieldVisitor::real);
    visitor.point(10, m_position);
    visitor.real(40, m_height);
    visitor.text(dxf::kText, m_text);
    defaultedField(visitor, dxf::kAngle, m_rotation, 0.0, &FieldVisitor::real);
    defaultedField(visitor, 41, form.widthFactor, 1.0, &FieldVisitor::real);
    defaultedField(visitor, 51, form.oblique, 0.0, &FieldVisitor::real);
    visitor.recordName(dxf::kTextStyleName, m_style, &Database::textStyleTableId);
    // Listed (in an entity list, a dump, DXF) only where set, as DXF leaves the group out at 0.
    fieldsSince(visitor, kGenerationVersion, [&] {
        fieldsListedWhenSet(visitor, form.generation != 0, [&] { visitor.int16(71, form.generation); });
    });
    defaultedField(visitor, 72, m_horizontalMode, std::int16_t{0}, &FieldVisitor::int16);
    visitor.point(11, form.alignment);
    defaultedField(visitor, dxf::kNormal, form.normal, geom::Vector3d::kZAxis, &FieldVisitor::vector);
    if (visitor.setsFields())
        m_form.set(form);
}

void Text::verticalModeField(FieldVisitor& visitor, short code) {
    defaultedField(visitor, code, m_verticalMode, std::int16_t{0}, &FieldVisitor::int16);
}

void Text::fields(FieldVisitor& visitor) {
    textFields(visitor);
    visitor.subclass("AcDbText");
    verticalModeField(visitor, 73);
}

Text::Placement Text::placement(std::string_view written) const {
    std::string shown = shownText(written);
    const shared::TextSize size = shared::textExtentsModel(shown, m_height, widthFactor());
    geom::Point3d origin = alignmentPoint();
    double left = 0, width = size.width, rotation = m_rotation;
    switch (horizontalMode()) {
    case TextHorzMode::Left:
        if (verticalMode() == TextVertMode::Base)
            origin = m_position;
        break;
    case TextHorzMode::Center:
    case TextHorzMode::Middle:
        left = -width / 2;
        break;
    case TextHorzMode::Right:
        left = -width;
        break;
    case TextHorzMode::Aligned:
    case TextHorzMode::Fit:
        origin = m_position;
        width = m_position.distanceTo(alignmentPoint());
        if (width > 0)
            rotation = planeAngle(normal(), alignmentPoint() - m_position);
        break;
    }
    // Aligned and fit texts always sit on their base line; the model has no descent, so a text's
    // bottom is its base line too.
    double bottom = 0;
    if (horizontalMode() != TextHorzMode::Aligned && horizontalMode() != TextHorzMode::Fit) {
        if (horizontalMode() == TextHorzMode::Middle || verticalMode() == TextVertMode::Middle)
            bottom = -size.height / 2;
        else if (verticalMode() == TextVertMode::Top)
            bottom = -size.height;
    }
    geom::Point2d min{left, bottom}, max{left + width, bottom + size.height};
    // Backwards mirrors the box about the vertical through the point that places it (the middle of
    // an aligned or fit text's base line), upside down about the base line.
    if (isBackwards()) {
        const double axis = spansBothPoints() ? width / 2 : 0;
        min.x = 2 * axis - (left + width);
        max.x = 2 * axis - left;
    }
    if (isUpsideDown()) {
        min.y = -(bottom + size.height);
        max.y = -bottom;
    }
    return {origin, rotation, min, max, std::move(shown)};
}

geom::Point3d Text::Placement::baseLineStart(const geom::Vector3d& normal, bool backwards,
                                             bool upsideDown) const {
    return origin + planeDirection(normal, rotation) * (backwards ? max.x : min.x) +
           planeDirection(normal, rotation + geom::kPi / 2) * (upsideDown ? max.y : min.y);
}

Status Text::getGeomExtents(geom::Extents3d& extents) const {
    const Placement box = placement(m_text);
    extents = geom::Extents3d{};
    addPlaneBox(extents, box.origin, normal(), box.rotation, box.min, box.max);
    return Status::Ok;
}

bool Text::worldDraw(WorldDraw* context) const {
    drawString(context, m_text);
    return true;
}

void Text::drawString(WorldDraw* context, std::string_view text) const {
    const Placement box = placement(text);
    const double naturalWidth = shared::textExtentsModel(box.shown, m_height, 1).width;
    if (naturalWidth <= 0)
        return;
    // The characters of a text written backwards or upside down are drawn in the mirrored frame:
    // the base line or the up direction reversed, which turns the text over in its plane.
    TextParams params;
    params.normal = isBackwards() != isUpsideDown() ? -normal() : normal();
    params.direction = planeDirection(normal(), box.rotation) * (isBackwards() ? -1 : 1);
    params.position = box.baseLineStart(normal(), isBackwards(), isUpsideDown());
    params.height = m_height;
    params.widthFactor = (box.max.x - box.min.x) / naturalWidth;
    params.oblique = oblique();
    params.style = m_style;
    context->geometry().text(params, box.shown);
}

Status Text::transformBy(const geom::Matrix3d& asked) {
    const Status status = checkWritable();
    if (status != Status::Ok)
        return status;
    const Placement box = placement(m_text);
    // The point that places the text, but the middle of a text stretched between its two points, and
    // the middle of the height of a text that stands on its base line or is centred on its middle.
    const geom::Point2d anchor{spansBothPoints() ? (box.min.x + box.max.x) / 2 : 0,
                               placedByTopOrBottom(*this) ? 0 : (box.min.y + box.max.y) / 2};
    const TextTransform taken = textTransform(
        asked, {box.origin, normal(), box.rotation, box.min, box.max, anchor, isBackwards(), isUpsideDown()});
    const geom::Matrix3d& xform = taken.xform;
    Form form = m_form.get();
    FrameStretch stretch;
    if (!transformPlaneFrame(xform, form.normal, m_rotation, form.thickness, stretch))
        return Status::NotApplicable;
    m_position.transformBy(xform);
    form.alignment.transformBy(xform);
    m_height *= stretch.up;
    form.widthFactor *= stretch.along / stretch.up;
    m_form.set(form);
    return changeSides(*this, taken);
}

Status Text::getGripPoints(std::vector<geom::Point3d>& points) const {
    points.push_back(placedByPosition() ? m_position : alignmentPoint());
    if (spansBothPoints())
        points.push_back(alignmentPoint());
    return Status::Ok;
}

Status Text::moveGripPointsAt(const std::vector<int>& indices, const geom::Vector3d& offset) {
    const bool twoGrips = spansBothPoints();
    if (const Status status = checkGripMove(indices, twoGrips ? 2 : 1); status != Status::Ok)
        return status;
    if (indices.empty())
        return Status::Ok;
    if (!twoGrips) {
        m_position += offset;
        return setAlignmentPoint(alignmentPoint() + offset);
    }
    // An end of the base line stays in the text's plane.
    const geom::Vector3d inPlane = offset - normal() * offset.dotProduct(normal());
    if (listsGrip(indices, 0))
        m_position += inPlane;
    if (listsGrip(indices, 1))
        return setAlignmentPoint(alignmentPoint() + inPlane);
    return Status::Ok;
}

Status Text::getOsnapPoints(OsnapMode mode, int, const geom::Point3d&, const geom::Point3d&,
                            const geom::Matrix3d&, std::vector<geom::Point3d>& snapPoints,
                            std::vector<int>& geometryIds) const {
    if (mode == OsnapMode::Insertion) {
        snapPoints.push_back(placedByPosition() ? m_position : alignmentPoint());
        geometryIds.push_back(0);
    }
    return Status::Ok;
}

void Text::subSetDatabaseDefaults(const Database* db) {
    if (m_style.isNull() || m_style.database() != db)
        m_style = db->textstyle();
}

} // namespace cad
