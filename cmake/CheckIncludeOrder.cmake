# Fails when a file of the platform includes a header of a layer above its own. The layers, lowest
# first: geom and os; shared; gfx; ui and office; cad, the drawing database; hostapp, the host around
# it (editor, selection, documents, commands, display, plot). A layer includes its own headers and
# those of the layers below it, never one beside or above it, so each can be built and tested without
# the ones it serves. Tests (files under a tests/ folder) may drive a layer through the layers above
# it, as a user of the whole platform would, and are not checked.
#   cmake -DPLATFORM_DIR=<platform folder> -P CheckIncludeOrder.cmake
if(NOT PLATFORM_DIR)
    message(FATAL_ERROR "PLATFORM_DIR is not set")
endif()

set(rank_geom 0)
set(rank_os 0)
set(rank_shared 1)
set(rank_gfx 2)
set(rank_ui 3)
set(rank_office 3)
set(rank_cad 4)
set(rank_hostapp 5)
set(layers geom os shared gfx ui office cad hostapp)

set(violations "")
foreach(layer IN LISTS layers)
    file(GLOB_RECURSE sources LIST_DIRECTORIES false "${PLATFORM_DIR}/${layer}/*.h" "${PLATFORM_DIR}/${layer}/*.cpp")
    list(FILTER sources EXCLUDE REGEX "/tests/")
    foreach(source IN LISTS sources)
        file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"[a-z]+/")
        foreach(line IN LISTS includes)
            string(REGEX REPLACE "^[^\"]*\"([a-z]+)/.*$" "\\1" target "${line}")
            if(NOT DEFINED rank_${target} OR target STREQUAL layer)
                continue()
            endif()
            if(NOT rank_${target} LESS rank_${layer})
                file(RELATIVE_PATH shown "${PLATFORM_DIR}" "${source}")
                string(STRIP "${line}" line)
                list(APPEND violations "${shown}: ${line}")
            endif()
        endforeach()
    endforeach()
endforeach()

if(violations)
    list(JOIN violations "\n  " shown)
    message(FATAL_ERROR "includes against the platform's layer order:\n  ${shown}")
endif()
