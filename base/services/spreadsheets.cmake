# Spreadsheet records, the XML-spreadsheet writer and the spreadsheet automation.
target_sources(Trelmo PRIVATE
    hbcell.cpp
    FExcelXml.cpp
    CExcelWriter.cpp
    CExcelReader.cpp
    KQExceldata.cpp
)
list(APPEND SERVICES_TEST_SOURCES
    SpreadsheetRecordsTest.cpp
    FExcelXmlTest.cpp
    ExcelAutomationTest.cpp
    KQExceldataTest.cpp
)
