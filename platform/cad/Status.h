#pragma once
// Database error statuses. The numbers are the host's: the modules pass them through unchanged and
// some callers compare them with literal values.

namespace cad {

enum class Status : int {
    Ok = 0,
    NotImplemented = 1,
    NotApplicable = 2,
    InvalidInput = 3,
    InvalidOpenState = 8,
    NullHandle = 11,
    UnknownHandle = 13,
    NullObjectPointer = 15,
    KeyNotFound = 22,
    DuplicateKey = 23,
    InvalidIndex = 24,
    AlreadyInDb = 26,
    InvalidSymbolTableName = 32,
    WrongObjectType = 34,
    WrongDatabase = 35,
    EndOfFile = 41,
    NotOpenForWrite = 45,
    NotThatKindOfClass = 46,
    InvalidResBuf = 51,
    FilerError = 53,
    DwgNotRecoverable = 61,
    FileAccessError = 72,
    FileNotFound = 76,
    WasErased = 78,
    PermanentlyErased = 79,
    WasOpenForRead = 80,
    WasOpenForWrite = 81,
    OnLockedLayer = 85,
    AtMaxReaders = 88,
    NotAnEntity = 91,
    HadMultipleReaders = 92,
    NotInDatabase = 93,
    NoDatabase = 94,
    WasNotOpenForWrite = 98,
    WasNotErased = 105,
    ContainerNotEmpty = 18,
    XDataSizeExceeded = 142,
    DuplicateRecordName = 154,
    NullObjectId = 193,
    // A reader asks to be kept as a placeholder instead of being read as its class.
    MakeMePlaceholder = 249,
};

inline constexpr bool isOk(Status s) {
    return s == Status::Ok;
}

// The status as the plain number the host hands out.
inline constexpr int statusNumber(Status s) {
    return static_cast<int>(s);
}

} // namespace cad
