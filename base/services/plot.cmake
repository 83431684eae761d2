# The batch plot driver.
target_sources(Trelmo PRIVATE
    CKQPrint.cpp
    PlotAnswerTexts.cpp
)
list(APPEND SERVICES_TEST_SOURCES
    CKQPrintTest.cpp
)
