# Runs tools.scr with cadhost and the test module folder, compares what it printed with
# tools.expected (UPDATE set: writes it over the expected file instead), and reads the document the
# word processor showed back with python3-docx.
# Variables: CADHOST, TEST_MODULES, SOURCE (this folder), WORK (scratch), PYTHON.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(
    COMMAND ${CADHOST} --modules ${TEST_MODULES} --project ${WORK} --script ${SOURCE}/tools.scr
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "tools.scr failed (${result}):\n${output}\n${errors}")
endif()
if(UPDATE)
    file(WRITE ${SOURCE}/tools.expected "${output}")
else()
    file(READ ${SOURCE}/tools.expected expected)
    if(NOT output STREQUAL expected)
        file(WRITE ${WORK}/tools.out "${output}")
        execute_process(COMMAND diff ${SOURCE}/tools.expected ${WORK}/tools.out OUTPUT_VARIABLE difference)
        message(FATAL_ERROR "tools.scr printed other than tools.expected:\n${difference}")
    endif()
endif()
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
