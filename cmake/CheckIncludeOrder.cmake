# Fails when a file includes a header of a folder ranked above its own. Two orders are checked:
#
# platform: the platform's layers, lowest first: geom and os; shared; gfx; ui and office; cad, the
#   drawing database; hostapp, the host around it (editor, selection, documents, commands, display,
#   plot). A layer includes its own headers and those of the layers below it, never one beside or
#   above it, so each can be built and tested without the ones it serves.
# app: the module's folders, included as "app/<folder>/...": core at the bottom includes no other
#   folder; every command family's folder stands on core and may include another family's; entry,
#   the module's entry point, stands on them all and no folder includes it. So the way up runs
#   through the entry point alone.
#
# Tests (files under a tests/ folder) may drive a folder through the folders above it, as a user of
# the whole would, and are not checked.
#   cmake -DORDER=platform|app -DROOT=<the platform's or the module's folder> -P CheckIncludeOrder.cmake
if(NOT ROOT)
    message(FATAL_ERROR "ROOT is not set")
endif()

# prefix: what an include names before the folder; default_rank: the rank of a folder not named
# (none: such a folder is not checked); beside: whether a folder may include one of its own rank.
if(ORDER STREQUAL "platform")
    set(title "the platform's layer order")
    set(prefix "")
    set(rank_geom 0)
    set(rank_os 0)
    set(rank_shared 1)
    set(rank_gfx 2)
    set(rank_ui 3)
    set(rank_office 3)
    set(rank_cad 4)
    set(rank_hostapp 5)
    set(default_rank "")
    set(beside FALSE)
elseif(ORDER STREQUAL "app")
    set(title "the order of app's folders")
    set(prefix "app/")
    set(rank_core 0)
    set(rank_entry 2)
    set(default_rank 1)
    set(beside TRUE)
else()
    message(FATAL_ERROR "ORDER is neither platform nor app: '${ORDER}'")
endif()

# The rank of a folder: its own, else the default; empty when it has none (not checked).
macro(rank_of folder result)
    if(DEFINED rank_${folder})
        set(${result} ${rank_${folder}})
    else()
        set(${result} "${default_rank}")
    endif()
endmacro()

# The folders checked, lowest rank first, so the findings read up the order.
file(GLOB entries LIST_DIRECTORIES true RELATIVE "${ROOT}" "${ROOT}/*")
set(ranked "")
foreach(entry IN LISTS entries)
    rank_of(${entry} rank)
    if(IS_DIRECTORY "${ROOT}/${entry}" AND NOT rank STREQUAL "")
        list(APPEND ranked "${rank} ${entry}")
    endif()
endforeach()
list(SORT ranked COMPARE NATURAL)

set(violations "")
foreach(entry IN LISTS ranked)
    string(REPLACE " " ";" entry "${entry}")
    list(GET entry 0 rank)
    list(GET entry 1 folder)
    file(GLOB_RECURSE sources LIST_DIRECTORIES false "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.cpp")
    list(FILTER sources EXCLUDE REGEX "/tests/")
    foreach(source IN LISTS sources)
        file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"${prefix}[a-z]+/")
        foreach(line IN LISTS includes)
            string(REGEX REPLACE "^[^\"]*\"${prefix}([a-z]+)/.*$" "\\1" target "${line}")
            rank_of(${target} target_rank)
            if(target_rank STREQUAL "" OR target STREQUAL folder)
                continue()
            endif()
            if(target_rank GREATER rank OR (target_rank EQUAL rank AND NOT beside))
                file(RELATIVE_PATH shown "${ROOT}" "${source}")
                string(STRIP "${line}" line)
                list(APPEND violations "${shown}: ${line}")
            endif()
        endforeach()
    endforeach()
endforeach()

if(violations)
    list(JOIN violations "\n  " shown)
    message(FATAL_ERROR "includes against ${title}:\n  ${shown}")
endif()
