#pragma once
// The extended-data flags of the tray connection: connection lines carry "KQLINEC", the block
// where the tray network enters the weak-current room "DEVERERECONN" (each "1").

inline constexpr const char* kConnectionLineTag = "KQLINEC";
inline constexpr const char* kConnectionPointTag = "DEVERERECONN";
