# The configuration tables' records and arrays: system layers, laying methods, conduits, room items,
# frame attributes, block and counting tables, the statistics-table layout, the cable-type and line
# grids and the block attribute sets.
target_sources(Lunmar PRIVATE
    RecordText.cpp
    Blayerarr.cpp
    BLineFSarr.cpp
    DbPiparr.cpp
    CRoomCFGArray.cpp
    KQtkattarr.cpp
    EntDB.cpp
    EntDBarr.cpp
    EntCount.cpp
    EntCountarr.cpp
    KQBLKCShowdataarr.cpp
    DbSysLinearr.cpp
    Dbpipline.cpp
    Battdata.cpp
    Bblkattdata.cpp
    Bblkattarr.cpp
    BGridDataRow.cpp
)
list(APPEND CONFIG_TEST_SOURCES
    RecordTextFormsTest.cpp
    ArrayTextFormsTest.cpp
    ArrayTablesTest.cpp
    CountingTablesTest.cpp
    DbSysLinearrTest.cpp
    DbpiplineTest.cpp
    BlockAttributeSetsTest.cpp
)
