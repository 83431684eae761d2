# Runs tools.scr with cadhost and the test module folder, compares what it printed with
# tools.expected (UPDATE set: writes it over the expected file instead), and reads the document the
# word processor showed back with python3-docx.
# Variables: CADHOST, TEST_MODULES, SOURCE (this folder), WORK (scratch), PYTHON.
set(NAME tools)
include(${CMAKE_CURRENT_LIST_DIR}/../RunTranscript.cmake)
execute_process(
    COMMAND ${PYTHON} -c "import sys, docx; print([p.text for p in docx.Document(sys.argv[1]).paragraphs])"
            ${WORK}/Document1.docx
    RESULT_VARIABLE read OUTPUT_VARIABLE paragraphs ERROR_VARIABLE problem)
if(NOT read EQUAL 0)
    message(FATAL_ERROR "Document1.docx cannot be read back:\n${problem}")
endif()
if(NOT paragraphs STREQUAL "['一层照明', '    二层插座', '    ']\n")
    message(FATAL_ERROR "Document1.docx holds other paragraphs: ${paragraphs}")
endif()
