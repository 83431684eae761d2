#pragma once
// Double-clicking a number line or a room line opens its dialog: the extensions attached to the two
// classes at start-up and removed at unload.

// Attach and detach the extension of each class (Pardel's start-up table).
void attachNumberLineDoubleClick();
void detachNumberLineDoubleClick();
void attachRoomLineDoubleClick();
void detachRoomLineDoubleClick();
