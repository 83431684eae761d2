/*
 * Checks and expands the floor texts of count frames. A text is split on commas into pieces, and
 * each piece on "-" into the ends of a range, which expandRange turns into single floors with or
 * without the basement prefix.
 */
#include "app/counting/FloorText.h"

#include "toolkit/KQT.h"

#include "os/NumberText.h"

#include <string_view>

namespace {

constexpr std::string_view kFloorCharacters = "0123456789,-/B";
constexpr char kBasement = 'B';

bool isBasement(const std::string& end) {
    return !end.empty() && end.front() == kBasement;
}

// The parts of a piece between its "-".
cad::StringArray rangeParts(const std::string& piece) {
    cad::StringArray parts;
    KQT::Str2Arr(piece, "-", parts);
    return parts;
}

// The pieces of a floor text between its commas, empty ones left out.
cad::StringArray floorPieces(const std::string& text) {
    cad::StringArray pieces;
    KQT::Str2Arr(text, ",", pieces);
    // Any empty piece is dropped, so it is neither checked nor appended as a floor.
    std::erase(pieces, std::string());
    return pieces;
}

// A range's floors from its first and last part: numbers, or basements when both ends are.
void expandRange(const std::string& first, const std::string& last, cad::StringArray& floors) {
    const bool basements = isBasement(first) && isBasement(last);
    // The "B" is skipped before parsing only when both ends have it; e.g. "B1-B3" parses 1 and 3
    // and appends "B1", "B2", "B3", while "2-5" appends "2" to "5".
    const std::size_t skip = basements ? 1 : 0;
    const int from = os::parseInt(std::string_view(first).substr(skip));
    const int to = os::parseInt(std::string_view(last).substr(skip));
    for (int floor = from; floor <= to; ++floor)
        floors.push_back((basements ? std::string(1, kBasement) : std::string()) + KQT::int2str(floor));
}

} // namespace

bool IsValidFloorText(const std::string& floors) {
    if (floors.find_first_not_of(kFloorCharacters) != std::string::npos)
        return false;
    for (const std::string& piece : floorPieces(floors)) {
        const cad::StringArray parts = rangeParts(piece);
        // Only the first and last parts count, so "1-2-4" is read as 1 to 4; a range with a
        // basement at one end only fails.
        if (parts.size() >= 2 && isBasement(parts.front()) != isBasement(parts.back()))
            return false;
    }
    return true;
}

void ExpandFloors(const std::string& text, cad::StringArray& floors) {
    for (const std::string& piece : floorPieces(text)) {
        const cad::StringArray parts = rangeParts(piece);
        // A piece without "-", such as "2/3" or "B1", is appended as written.
        if (parts.size() < 2)
            floors.push_back(piece);
        else
            expandRange(parts.front(), parts.back(), floors);
    }
}
