#pragma once
// The extended data that makes a lightweight polyline a room-number line and a text a room: the
// lists of handles a line keeps, one per vertex, and the point counts a room text keeps.

// The room texts of a line, one handle per vertex in vertex order.
inline constexpr const char* kRoomTextsTag = "KQXNUMLTXT";
// The number texts of a line, one handle per vertex; a lightweight polyline carrying it is a
// room-number line.
inline constexpr const char* kRoomNumbersTag = "KQXNUMLNUM";
// Number circles of a line: read and erased with the numbers, never written.
inline constexpr const char* kRoomCirclesTag = "KQXNUMLCIR";
// A room text's point counts: each value followed by ";" ("2;1;0;").
inline constexpr const char* kRoomValuesTag = "KQXNUMLROOM";
// What separates and ends the values of a room.
inline constexpr const char* kRoomValueSeparator = ";";
