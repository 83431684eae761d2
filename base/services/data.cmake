target_sources(Trelmo PRIVATE
    SqliteTable.cpp
    SqliteDatabase.cpp
    KQSQLStatements.cpp
    KQSQLGData.cpp
    KQSQLAData.cpp
    KQSQLTables.cpp
    DataConnection.cpp
    Cmainconn.cpp
    CRegister.cpp
)
target_link_libraries(Trelmo PRIVATE SQLite::SQLite3)
list(APPEND SERVICES_TEST_SOURCES
    KQSQLReadTest.cpp
    KQSQLWriteTest.cpp
    CmainconnTest.cpp
    CRegisterTest.cpp
)
