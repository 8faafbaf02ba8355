# Fails when an #include points from a lower layer up to a higher one. Run with
#   cmake -DROOT=<source tree> -P CheckIncludeLayers.cmake
# A file's layer is its top folder under ROOT; an include's layer is the first part of its path
# ("HotfixGamePlay/Items/ItemInventory.h"). Includes of other folders (system headers, paths
# relative to the including file) are not judged. A layer may include its own and lower layers;
# the layers on one rank (App and Tools; bench and tests) may include each other.
if(NOT DEFINED ROOT)
    message(FATAL_ERROR "CheckIncludeLayers: ROOT is not set")
endif()

# From the bottom up: Platform, the configuration tables, the launcher, the game-side framework, the
# boot and common forms, the game; then what stands on all of them.
set(ranks
    Platform 0
    HotfixCommon 1
    Main.Runtime 2
    HotfixFramework.Runtime 3
    HotfixBusiness 4
    HotfixGamePlay 5
    App 6
    Tools 6
    bench 7
    tests 7)

set(layers "")
list(LENGTH ranks count)
math(EXPR last "${count} - 1")
foreach(i RANGE 0 ${last} 2)
    math(EXPR j "${i} + 1")
    list(GET ranks ${i} layer)
    list(GET ranks ${j} rank)
    set(rank_${layer} ${rank})
    list(APPEND layers ${layer})
endforeach()

set(upward "")
foreach(layer IN LISTS layers)
    if(NOT IS_DIRECTORY ${ROOT}/${layer})
        continue()
    endif()
    file(GLOB_RECURSE sources RELATIVE ${ROOT} ${ROOT}/${layer}/*.h ${ROOT}/${layer}/*.hpp ${ROOT}/${layer}/*.inl
         ${ROOT}/${layer}/*.cpp ${ROOT}/${layer}/*.cc)
    foreach(source IN LISTS sources)
        file(STRINGS ${ROOT}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"][^/\">]+/")
        foreach(line IN LISTS includes)
            string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^\">]*)[\">].*$" "\\1" target "${line}")
            string(REGEX REPLACE "/.*$" "" targetLayer "${target}")
            if(DEFINED rank_${targetLayer} AND rank_${targetLayer} GREATER rank_${layer})
                list(APPEND upward "${source} includes ${target} (${layer} may not include ${targetLayer})")
            endif()
        endforeach()
    endforeach()
endforeach()

if(upward)
    list(LENGTH upward found)
    list(JOIN upward "\n  " listing)
    message(FATAL_ERROR "${found} include(s) point up a layer:\n  ${listing}")
endif()
message(STATUS "Every include points down or across its own layer")
